#include "search/search_list_box.h"

#include <algorithm>

#include "core/common_library.h"
#include "res/resource.h"
#include "search/edit_event_hub.h"
#include "toviui/elements.h"
#include "toviui/layout.h"
#include "win/scope.h"
#include "win/strings.h"

namespace kitbay {
namespace {

enum class ElementId : WORD {
    RowContainer = 2224,
    RowTemplate = 2225,
    RowText = 2226,
};

constexpr wchar_t kLayout[] = LR"(Kitbay\Xml\SearchList.xml)";

constexpr int kTemplateTrim = 26;
constexpr int kLeftOfAnchor = 10;
constexpr int kBelowAnchor = 5;
// Further rows are reached by scrolling.
constexpr int kMaxRowsInView = 10;

void SetRowTexts(ElementRef row, const SearchMatchRecord& record) {
    const auto text = FindChildElement<IToviText>(row, ElementId::RowText);
    SetElementRect(text, GetElementRect(row));
    ModifyTextOptions(text, tovi::kOptionMiddle | tovi::kOptionOneLine);
    SetElementTextByType(
        text, record.keyword.empty() ? record.name : win::Format(L"在%s中搜索", record.name));
}

}  // namespace

void CSearchListBox::Create(HWND owner) {
    if (!Handle()) {
        CreateModeless(IDD_POPUP, owner);
    }
}

void CSearchListBox::Destroy() {
    if (Handle()) {
        ::DestroyWindow(Handle());
    }
}

win::MessageResult CSearchListBox::HandleMessage(UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        return FALSE;  // The focus stays where the user is typing.
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_KILLFOCUS:
        if (!active_) {
            Close();
        }
        return 0;
    case WM_DESTROY:
        ClearRows();
        adviser_.UnadviseAll();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void CSearchListBox::OnInitDialog() {
    ::SetWindowLongW(Handle(), GWL_EXSTYLE, WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW);
    page_ = CreatePageOnWindow(Handle(), kLayout);
    const auto root = GetPageRoot(page_);
    rowContainer_ = FindChildElement<IToviList>(root, ElementId::RowContainer);
    rowTemplate_ = FindChildElement<IToviContainer>(root, ElementId::RowTemplate);

    templateRect_ = GetElementRect(rowTemplate_);
    templateRect_.right -= ScaleForDpi(kTemplateTrim);
    SetElementRect(rowTemplate_, templateRect_);
    adviser_.Advise(*this, rowContainer_);
}

void CSearchListBox::ShowResults(const SearchIndex::Matches& results) {
    if (results.empty() || !Handle() || !rowContainer_ || win::Height(templateRect_) <= 0) {
        Close();
        return;
    }
    if (RowsDiffer(results)) {
        ClearRows();
        for (const SearchMatchRecord* record : results) {
            AddRow(*record);
        }
        PlaceUnderEdit();
        SelectRow(0);
        RedrawElement(rowContainer_);
    }
    if (!IsVisible()) {
        ::SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
}

void CSearchListBox::Close() {
    if (Handle()) {
        ::ShowWindow(Handle(), SW_HIDE);
        ClearRows();
    }
}

bool CSearchListBox::RowsDiffer(const SearchIndex::Matches& results) const {
    return !std::ranges::equal(results, rows_, win::EqualsNoCase, &SearchMatchRecord::id,
                               &SearchMatchRecord::id);
}

void CSearchListBox::AddRow(const SearchMatchRecord& record) {
    const auto row = CloneContainerElement(rowTemplate_);
    if (!row) {
        return;
    }
    rows_.push_back(record);
    SetElementData(row, RowCount());
    // Before the row joins the list, which would arrange all its rows anew for each rectangle.
    SetElementRect(row, win::Offset(templateRect_, 0, RowCount() * win::Height(templateRect_)));
    SetRowTexts(row, record);
    ShowElement(row);
    AppendChild(rowContainer_, row);
}

void CSearchListBox::ClearRows() {
    RemoveAllChildren(rowContainer_);
    rows_.clear();
    if (IsRemoteSession() == false) {
        RedrawElement(rowContainer_);
    }
}

void CSearchListBox::PlaceUnderEdit() {
    const HWND owner = ::GetWindow(Handle(), GW_OWNER);
    POINT corner{templateRect_.left + anchor_.left - ScaleForDpi(kLeftOfAnchor),
                 templateRect_.top + anchor_.bottom + ScaleForDpi(kBelowAnchor)};
    ::ClientToScreen(owner, &corner);

    const int rowHeight = win::Height(templateRect_);
    const int rowsOnScreen = (win::WorkAreaAround(owner).bottom - corner.y) / rowHeight;
    const int rowsInView = std::min(RowCount(), std::clamp(rowsOnScreen, 1, kMaxRowsInView));
    ::SetWindowPos(Handle(), nullptr, corner.x, corner.y, win::Width(templateRect_),
                   rowsInView * rowHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    SetElementRect(rowContainer_, win::ClientRect(Handle()));
}

void CSearchListBox::SelectRow(int index) {
    const win::ScopedValue selecting(selectingRow_, true);
    const auto row = GetChildAt(rowContainer_, index);
    SelectItem(rowContainer_, row);
    ScrollIntoView(row);
}

void CSearchListBox::ScrollIntoView(ElementRef row) {
    const auto scroll = GetScrollInfo(GetScrollBar(rowContainer_));
    if (!scroll) {
        return;
    }
    const RECT view = GetElementRect(rowContainer_);
    const RECT rect = GetElementRect(row);
    if (rect.top < view.top) {
        ScrollTo(rowContainer_, scroll->nPos - (view.top - rect.top));
    } else if (rect.bottom > view.bottom) {
        ScrollTo(rowContainer_, scroll->nPos + (rect.bottom - view.bottom));
    }
}

void CSearchListBox::MoveSelection(bool down) {
    if (!IsVisible() || rows_.empty()) {
        return;
    }
    const auto selected = GetSelectedItem(rowContainer_);
    const int step = down ? 1 : RowCount() - 1;
    SelectRow(selected ? (GetElementIndex(selected) + step) % RowCount() : 0);
}

std::optional<SearchMatchRecord> CSearchListBox::GetSelectedRecord() const {
    return IsVisible() ? RecordOf(GetSelectedItem(rowContainer_)) : std::nullopt;
}

std::optional<SearchMatchRecord> CSearchListBox::RecordOf(ElementRef row) const {
    const LPARAM number = GetElementData(row);
    return number >= 1 && number <= RowCount() ? std::optional(rows_[number - 1]) : std::nullopt;
}

LONG CSearchListBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef) {
    if (message == WM_NOTIFY) {
        const auto notice = DecodeListNotice(message, wParam, lParam);
        return notice && !selectingRow_ ? OnNotify(*notice) : 1;
    }
    return message == WM_KEYDOWN ? E_ABORT : 0;
}

LONG CSearchListBox::OnNotify(const ListNotice& notice) {
    switch (notice.code) {
    case tovi::kNotifySelectionChanged:
        Close();
        return 0;
    case tovi::kNotifyItemClick:
        if (const auto record = RecordOf(notice.item)) {
            SetElementData(notice.item, 0);
            EditEventHub::Instance().Fire(EditEventId::RecordChosen, *record);
        }
        return E_ABORT;
    default:
        return 1;
    }
}

}  // namespace kitbay
