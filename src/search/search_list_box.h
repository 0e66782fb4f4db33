#pragma once

#include <optional>
#include <vector>

#include <tovi/loader.h>

#include "search/search_index.h"
#include "toviui/adviser.h"
#include "win/window.h"

namespace kitbay {

// The list of matching tools that drops down from the search box. It leaves the focus in the box,
// and reports a click on a row to the event hub.
class CSearchListBox final : public win::Dialog, public IDispEventBase {
public:
    // Makes the window, hidden, unless it exists.
    void Create(HWND owner);
    void Destroy();

    // The edit's rectangle, in the client area of the owner.
    void SetAnchor(const RECT& anchor) { anchor_ = anchor; }
    // While the list is active, losing the focus does not close it.
    void SetActive(bool active) { active_ = active; }

    // Rows that show the same tools already stay, with their selection. No results close the list.
    void ShowResults(const SearchIndex::Matches& results);
    void Close();

    // Wraps around at both ends.
    void MoveSelection(bool down);
    std::optional<SearchMatchRecord> GetSelectedRecord() const;

    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;

private:
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog();
    LONG OnNotify(const ListNotice& notice);

    bool RowsDiffer(const SearchIndex::Matches& results) const;
    void AddRow(const SearchMatchRecord& record);
    void ClearRows();
    void PlaceUnderEdit();
    void SelectRow(int index);
    void ScrollIntoView(ElementRef row);
    std::optional<SearchMatchRecord> RecordOf(ElementRef row) const;
    int RowCount() const { return static_cast<int>(rows_.size()); }

    ComPtr<IToviWindowPage> page_;
    ComPtr<IToviList> rowContainer_;
    ComPtr<IToviContainer> rowTemplate_;
    CAtlAdviser adviser_;
    // A row's data is the number of its record, counted from 1; 0 once the row has been chosen.
    std::vector<SearchMatchRecord> rows_;
    RECT templateRect_{};
    RECT anchor_{};
    bool active_ = true;
    bool selectingRow_ = false;
};

}  // namespace kitbay
