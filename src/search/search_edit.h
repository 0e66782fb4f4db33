#pragma once

#include <optional>
#include <string>

#include <ostra/input_method.h>

#include "search/edit_bk_wnd.h"
#include "search/edit_event_hub.h"
#include "search/ime_program.h"
#include "search/search_index.h"
#include "search/search_list_box.h"
#include "win/handle.h"
#include "win/window.h"

namespace kitbay {

// The edit control of the search box: searches as its text changes, drives the result list and
// opens the chosen tool. The typing is its own, or that of the input-method program inside it.
class CSearchEdit final : public win::Control, public IEditEvent {
public:
    // Makes the windows, hidden, over `hostElement`, in place of earlier ones.
    void Create(HWND parent, ElementRef hostElement);
    // Does nothing once the index holds tools.
    void BuildIndex();

    // These do nothing while there are no windows.
    void SetEditRect(const RECT& rect);
    void MoveOffscreen();
    void ShowAndFocus();
    void ClearText();

    void OnEvent(EditEventId id, const EditEventArgument& argument) override;

private:
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    win::MessageResult OnKeyDown(WPARAM key);
    void OnKillFocus(HWND newFocus);
    // An empty box that the user is not in steps aside for the hint that the layout shows.
    void ShowHintIfIdle(HWND focus);
    void OnEditChanged();
    void OnTextChanged();
    void OnRecordChosen(const SearchMatchRecord& record);
    void OnDestroy();

    // Closes the list. Without a selected row, the record is that of the tool named in the box.
    SearchMatchRecord TakeChoice();
    // These two start no search.
    void SetEditText(const std::wstring& text);
    void ShowText(const std::wstring& text);

    // The link to the input-method program, in search_edit_ime.cpp.
    HWND ImeInputWindow() const;
    bool StartImeProcess();
    void FocusImeWindow() const;
    void SendToImeWindow(ostra::ImeCommand command, const std::wstring& text) const;
    LRESULT OnCopyData(const COPYDATASTRUCT* record);
    void OnImeText(std::wstring_view text);
    void OnImeInputEnded();
    ostra::ImeKeyAnswer OnImeKey(UINT32 key);
    void OnSearchChosen();

    // Posted for Enter in the program, which must not be kept waiting while a tool is opened.
    static constexpr UINT WM_SEARCH_CHOSEN = WM_USER + 1010;

    HWND parent_ = nullptr;
    ComPtr<IToviElement> hostElement_;
    LOGFONTW fontDescription_{};
    win::UniqueFont font_;
    CSearchListBox list_;
    SearchIndex index_{SearchIndex::Scope::NamesThenDescriptions};
    SearchIndex::Results results_;
    ImeProgram imeProgram_;

    // What the user sees in the box, whether the edit or the program shows it.
    std::wstring text_;
    // Waits for WM_SEARCH_CHOSEN.
    std::optional<SearchMatchRecord> keyRecord_;
    bool settingText_ = false;
    // Opening the list may move the focus, which then does not mean that the user has left.
    bool openingList_ = false;
    // Last, so that it goes first: destroying it destroys the edit, whose end uses the rest.
    CEditBkWnd background_{[this] { OnEditChanged(); }};
};

}  // namespace kitbay
