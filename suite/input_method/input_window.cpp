#include "input_window.h"

#include <commctrl.h>

#include "win/scope.h"
#include "win/strings.h"

namespace input_method {

using ostra::ImeCommand;
using ostra::ImeRecord;

void InputWindow::OnChanged() {
    if (!showingText_) {
        std::wstring text = win::WindowText(Handle());
        Send(ImeRecord::Text, text.data(), text.size() * sizeof(wchar_t));
    }
}

win::MessageResult InputWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        if (UINT32 key = wParam; key == VK_RETURN || key == VK_UP || key == VK_DOWN) {
            Send(ImeRecord::Key, &key, sizeof key);
            return 0;
        }
        return std::nullopt;
    case WM_CHAR:
        return wParam == VK_RETURN ? win::MessageResult(0) : std::nullopt;
    case WM_KILLFOCUS:
        // The control goes first, because the owner's answer destroys it.
        ::DefSubclassProc(Handle(), message, wParam, lParam);
        Send(ImeRecord::InputEnded);
        return 0;
    case WM_COPYDATA:
        if (const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam)) {
            OnCommand(static_cast<ImeCommand>(wParam), *record);
        }
        return TRUE;
    default:
        return std::nullopt;
    }
}

void InputWindow::OnCommand(ImeCommand command, const COPYDATASTRUCT& record) {
    if (command == ImeCommand::EndInput) {
        ::DestroyWindow(::GetParent(Handle()));
    } else if (command == ImeCommand::ShowText && record.lpData) {
        ShowText(std::wstring(win::TextOfField(
            {static_cast<const wchar_t*>(record.lpData), record.cbData / sizeof(wchar_t)})));
    }
}

void InputWindow::ShowText(const std::wstring& text) {
    const win::ScopedValue showing(showingText_, true);
    ::SetWindowTextW(Handle(), text.c_str());
    ::SendMessageW(Handle(), EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));

    // Only the first text makes the program appear: it would overwrite keys taken before it.
    if (!IsVisible() && ::GetFocus() == owner_) {
        ::SetWindowPos(::GetParent(Handle()), nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::SetFocus(Handle());
    }
}

void InputWindow::Send(ImeRecord kind, void* data, size_t size) const {
    COPYDATASTRUCT record{static_cast<ULONG_PTR>(kind), static_cast<DWORD>(size), data};
    ::SendMessageTimeoutW(owner_, WM_COPYDATA, reinterpret_cast<WPARAM>(Handle()),
                          reinterpret_cast<LPARAM>(&record), SMTO_ABORTIFHUNG,
                          ostra::kImeRecordTimeoutMs, nullptr);
}

}  // namespace input_method
