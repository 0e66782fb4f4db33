// The search edit's link to the input-method program that it embeds.
#include <cstring>
#include <utility>

#include "core/stat_reporter.h"
#include "search/search_edit.h"
#include "win/strings.h"

namespace kitbay {

using ostra::ImeCommand;
using ostra::ImeKeyAnswer;
using ostra::ImeRecord;

HWND CSearchEdit::ImeInputWindow() const {
    const HWND program = ::GetWindow(Handle(), GW_CHILD);
    return program ? ::GetWindow(program, GW_CHILD) : nullptr;
}

// True when the program has started and takes the typing from here on.
bool CSearchEdit::StartImeProcess() {
    CStatReporter::Instance().ReportEvent(L"kitbay", L"kitbay_shuru");
    if (::GetWindow(Handle(), GW_CHILD)) {
        return false;
    }
    imeProgram_.Start(Handle(), fontDescription_, CEditBkWnd::kBackgroundColor);
    SendToImeWindow(ImeCommand::ShowText, text_);
    return ImeInputWindow() != nullptr;
}

void CSearchEdit::FocusImeWindow() const {
    if (const HWND input = ImeInputWindow()) {
        ::SetFocus(input);
    }
}

void CSearchEdit::SendToImeWindow(ImeCommand command, const std::wstring& text) const {
    const HWND input = ImeInputWindow();
    if (!input) {
        return;
    }
    std::wstring data = text;
    COPYDATASTRUCT record{static_cast<ULONG_PTR>(ImeRecord::Text),
                          static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)), data.data()};
    ::SendMessageTimeoutW(input, WM_COPYDATA, static_cast<WPARAM>(command),
                          reinterpret_cast<LPARAM>(&record), SMTO_ABORTIFHUNG,
                          ostra::kImeRecordTimeoutMs, nullptr);
}

LRESULT CSearchEdit::OnCopyData(const COPYDATASTRUCT* record) {
    if (!record) {
        return 0;
    }
    const bool readable = record->lpData || record->cbData == 0;
    switch (static_cast<ImeRecord>(record->dwData)) {
    case ImeRecord::InputEnded:
        OnImeInputEnded();
        break;
    case ImeRecord::Text:
        if (readable) {
            OnImeText(win::TextOfField(
                {static_cast<const wchar_t*>(record->lpData), record->cbData / sizeof(wchar_t)}));
        }
        break;
    case ImeRecord::Key:
        if (UINT32 key = 0; readable && record->cbData >= sizeof key) {
            std::memcpy(&key, record->lpData, sizeof key);
            return static_cast<LRESULT>(OnImeKey(key));
        }
        break;
    }
    return 0;
}

void CSearchEdit::OnImeText(std::wstring_view text) {
    text_ = text;
    OnTextChanged();
}

void CSearchEdit::OnImeInputEnded() {
    if (!openingList_) {
        SetEditText(text_);
        OnKillFocus(::GetFocus());
        SendToImeWindow(ImeCommand::EndInput, text_);
    }
}

ImeKeyAnswer CSearchEdit::OnImeKey(UINT32 key) {
    if (key == VK_RETURN) {
        keyRecord_ = TakeChoice();
        ::PostMessageW(Handle(), WM_SEARCH_CHOSEN, 0, 0);
        return ImeKeyAnswer::Entered;
    }
    if (key != VK_UP && key != VK_DOWN) {
        return ImeKeyAnswer::Unknown;
    }
    list_.MoveSelection(key == VK_DOWN);
    if (const auto record = list_.GetSelectedRecord()) {
        text_ = record->name;
        SendToImeWindow(ImeCommand::ShowText, text_);
    }
    return ImeKeyAnswer::Moved;
}

// Any process can post this message, so it carries nothing and works once for each Enter.
void CSearchEdit::OnSearchChosen() {
    if (const auto record = std::exchange(keyRecord_, std::nullopt)) {
        EditEventHub::Instance().Fire(EditEventId::RecordChosen, *record);
    }
}

}  // namespace kitbay
