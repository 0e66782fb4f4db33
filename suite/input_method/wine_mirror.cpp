#include "wine_mirror.h"

#include <algorithm>

#include "win/handle.h"
#include "win/library.h"
#include "win/rect.h"
#include "win/scope.h"

namespace input_method {
namespace {

constexpr UINT kCopyIntervalMs = 30;

bool IsWine() {
    return win::FindExport<void()>(L"ntdll.dll", "wine_get_version") != nullptr;
}

}  // namespace

WineMirror::WineMirror(HWND edit) : edit_(edit) {
    if (IsWine() && Create({.className = L"HavrelSimpleIMEMirror", .style = WS_POPUP})) {
        ::SetTimer(Handle(), 1, kCopyIntervalMs, nullptr);
    }
}

win::MessageResult WineMirror::HandleMessage(UINT message, WPARAM, LPARAM) {
    if (message == WM_TIMER && ::IsWindowVisible(edit_)) {
        Copy();
    }
    return std::nullopt;
}

void WineMirror::Copy() {
    const HWND root = ::GetAncestor(edit_, GA_ROOT);
    RECT place = win::ClientRect(edit_);
    ::MapWindowPoints(edit_, root, reinterpret_cast<POINT*>(&place), 2);

    // Unlike GetDC's, this context does not leave the children out.
    const HDC target = ::GetDCEx(root, nullptr, DCX_CACHE);
    const win::ScopeExit release([&] { ::ReleaseDC(root, target); });
    const win::UniqueBitmap bitmap(
        ::CreateCompatibleBitmap(target, win::Width(place), win::Height(place)));
    const win::UniqueMemoryDc canvas(::CreateCompatibleDC(target));
    const win::Selection selection(canvas.get(), bitmap.get());

    ::SendMessageW(edit_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.get()), PRF_CLIENT);
    DrawCaret(canvas.get());
    ::BitBlt(target, place.left, place.top, win::Width(place), win::Height(place), canvas.get(), 0,
             0, SRCCOPY);
}

// Like the system's, the caret shows whenever it has moved, and then blinks.
void WineMirror::DrawCaret(HDC canvas) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (!::GetGUIThreadInfo(::GetCurrentThreadId(), &thread) || thread.hwndCaret != edit_) {
        return;
    }
    if (!::EqualRect(&caret_, &thread.rcCaret)) {
        caret_ = thread.rcCaret;
        caretMovedAt_ = ::GetTickCount();
    }
    if ((::GetTickCount() - caretMovedAt_) / std::max(::GetCaretBlinkTime(), 1U) % 2 == 0) {
        ::InvertRect(canvas, &caret_);
    }
}

}  // namespace input_method
