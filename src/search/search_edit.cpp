#include "search/search_edit.h"

#include "core/settings.h"
#include "core/stat_reporter.h"
#include "search/catalog_index.h"
#include "search/open_tool.h"
#include "toviui/element_geometry.h"
#include "win/process.h"
#include "win/scope.h"
#include "win/strings.h"

namespace kitbay {
namespace {

constexpr wchar_t kFontFace[] = L"Arial";
constexpr int kFontHeight = 15;
constexpr int kOffscreenShift = 99999;

LOGFONTW DescribeFont() {
    LOGFONTW font{};
    font.lfHeight = ScaleForDpi(kFontHeight);
    font.lfWeight = FW_NORMAL;
    font.lfPitchAndFamily = FF_SWISS;
    win::CopyToBuffer(kFontFace, font.lfFaceName);
    return font;
}

// The hot-search tool is told what to search for, in place of its own parameters.
std::optional<std::wstring> ParametersFor(const SearchMatchRecord& record) {
    if (record.id != settings::kHotSearchToolId) {
        return std::nullopt;
    }
    return record.keyword.empty()
               ? std::wstring()
               : L"/searchhottools=" + win::QuoteArgumentIfNeeded(record.keyword);
}

}  // namespace

void CSearchEdit::Create(HWND parent, ElementRef hostElement) {
    list_.Destroy();
    if (background_.Handle()) {
        ::DestroyWindow(background_.Handle());
    }
    parent_ = parent;
    hostElement_ = hostElement.Get();
    text_.clear();

    const RECT rect = GetElementRect(hostElement_);
    if (!background_.Create(parent, rect) ||
        !Control::Create({.className = L"EDIT",
                          .style = WS_CHILD | WS_CLIPCHILDREN | ES_AUTOHSCROLL,
                          .parent = background_.Handle(),
                          .rect = win::MovedTo(rect, 0, 0)})) {
        return;
    }
    fontDescription_ = DescribeFont();
    font_.reset(::CreateFontIndirectW(&fontDescription_));
    ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);

    for (const auto id :
         {EditEventId::ClearBox, EditEventId::RecordChosen, EditEventId::OpenTool}) {
        EditEventHub::Instance().Register(id, *this);
    }
    imeProgram_.Prepare();
}

void CSearchEdit::BuildIndex() {
    IndexCatalogue(index_);
}

void CSearchEdit::SetEditRect(const RECT& rect) {
    if (Handle()) {
        win::MoveWindowTo(background_.Handle(), rect);
        win::MoveWindowTo(Handle(), win::MovedTo(rect, 0, 0));
        list_.SetAnchor(rect);
    }
}

void CSearchEdit::MoveOffscreen() {
    if (Handle()) {
        win::MoveWindowTo(background_.Handle(),
                          win::Offset(GetElementRect(hostElement_), 0, kOffscreenShift));
    }
}

void CSearchEdit::ShowAndFocus() {
    if (!Handle()) {
        return;
    }
    SetEditRect(GetElementRect(hostElement_));
    ::ShowWindow(Handle(), SW_SHOW);
    ::UpdateWindow(Handle());
    if (ImeInputWindow()) {
        FocusImeWindow();
    } else {
        ::SetFocus(Handle());
    }
}

void CSearchEdit::ClearText() {
    if (Handle()) {
        list_.Close();
        ShowText({});
    }
}

void CSearchEdit::OnEvent(EditEventId id, const EditEventArgument& argument) {
    if (id == EditEventId::ClearBox) {
        ClearText();
    } else if (id == EditEventId::RecordChosen) {
        OnRecordChosen(std::get<SearchMatchRecord>(argument));
    } else if (id == EditEventId::OpenTool) {
        OpenTool(std::get<std::wstring>(argument));
    }
}

win::MessageResult CSearchEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        return OnKeyDown(wParam);
    case WM_CHAR:
        // The edit would only beep.
        return wParam == VK_RETURN ? win::MessageResult(0) : std::nullopt;
    case WM_SETFOCUS:
        return StartImeProcess() ? win::MessageResult(0) : std::nullopt;
    case WM_KILLFOCUS:
        OnKillFocus(reinterpret_cast<HWND>(wParam));
        return std::nullopt;
    case WM_SHOWWINDOW:
        ::ShowWindow(background_.Handle(), wParam ? SW_SHOW : SW_HIDE);
        return 0;
    case WM_COPYDATA:
        return OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_SEARCH_CHOSEN:
        OnSearchChosen();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

win::MessageResult CSearchEdit::OnKeyDown(WPARAM key) {
    if (key == VK_RETURN) {
        EditEventHub::Instance().Fire(EditEventId::RecordChosen, TakeChoice());
        return 0;
    }
    if (key != VK_UP && key != VK_DOWN) {
        return std::nullopt;
    }
    list_.MoveSelection(key == VK_DOWN);
    if (const auto record = list_.GetSelectedRecord()) {
        ShowText(record->keyword.empty() ? record->name : record->keyword);
    }
    return 0;
}

void CSearchEdit::OnKillFocus(HWND newFocus) {
    if (openingList_) {
        return;
    }
    list_.SetActive(false);
    if (newFocus != list_.Handle()) {
        list_.Close();
    }
    ShowHintIfIdle(newFocus);
}

void CSearchEdit::ShowHintIfIdle(HWND focus) {
    const bool inBox = focus && (focus == Handle() || ::IsChild(Handle(), focus));
    ::ShowWindow(Handle(), text_.empty() && !inBox ? SW_HIDE : SW_SHOW);
}

void CSearchEdit::OnEditChanged() {
    if (!settingText_) {
        text_ = win::WindowText(Handle());
        OnTextChanged();
    }
}

void CSearchEdit::OnTextChanged() {
    EditEventHub::Instance().Fire(EditEventId::TextChanged, !text_.empty());
    BuildIndex();

    const win::ScopedValue opening(openingList_, true);
    const HWND typingWindow = ::GetFocus();
    list_.SetActive(true);
    list_.Create(parent_);
    list_.ShowResults(index_.Match(win::Trim(text_), results_));
    if (::GetFocus() != typingWindow) {
        ::SetFocus(typingWindow);
    }
    ShowHintIfIdle(typingWindow);
}

SearchMatchRecord CSearchEdit::TakeChoice() {
    const auto selected = list_.GetSelectedRecord();
    list_.Close();
    if (selected) {
        return *selected;
    }
    return {.id = index_.FindExactName(text_).value_or(L""), .name = text_, .keyword = {}};
}

void CSearchEdit::OnRecordChosen(const SearchMatchRecord& record) {
    ShowText(record.name);
    OpenTool(record.id, ParametersFor(record));
    CStatReporter::Instance().ReportEvent(L"kitbay", L"kitbay_clicktj");
}

void CSearchEdit::SetEditText(const std::wstring& text) {
    const win::ScopedValue setting(settingText_, true);
    ::SetWindowTextW(Handle(), text.c_str());
    ::SendMessageW(Handle(), EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
}

void CSearchEdit::ShowText(const std::wstring& text) {
    text_ = text;
    SetEditText(text);
    SendToImeWindow(ostra::ImeCommand::ShowText, text);
    EditEventHub::Instance().Fire(EditEventId::TextChanged, !text.empty());
    ShowHintIfIdle(::GetFocus());
}

void CSearchEdit::OnDestroy() {
    SendToImeWindow(ostra::ImeCommand::EndInput, text_);
    imeProgram_.RemoveCopy();
}

}  // namespace kitbay
