#pragma once

#include <vector>

#include "page/all_tools/all_kitbay_ui.h"
#include "page/main/left_side.h"
#include "page/main/tabs.h"
#include "page/main/tabs_bar.h"
#include "search/kitbay_search.h"
#include "toviui/part_base.h"

namespace kitbay {

// The catalogue page: a column of tabs beside the all-tools view, under a bar for the search box
// and the hot links. GetMainUI (page/pages.h) holds the one of the process.
class CMainUI final : public CPartBase, public IDispEventBase {
public:
    // Builds the page, hidden, under its parent, in place of an earlier build.
    void Create() override;
    void Show(bool show) override;
    // `listChanged` says whether the load has seeded the user's list.
    void OnCatalogLoaded(bool listChanged);

    // What the last Show said.
    bool IsShown() const { return shown_; }
    // Whether the parent and all its ancestors are visible.
    bool IsPageVisible() const;
    // The first window that held the page, for as long as it exists. Null without a parent.
    HWND GetHostWnd();
    void NotifyHostShown();

    // As a click on the tab. An index that no tab has is ignored.
    void SelectView(int index);
    // The tab that was last chosen, which scrolling does not change; -1 before the first.
    int GetCurrentView() const { return currentView_; }

    // These two store a "new" value as seen, and take its mark away.
    void MarkToolSeen(const ToolInfo& tool);
    void MarkGroupSeen(int tab);

    // Has no root while the page is not built.
    CMyKitbayUI& MyTools() { return allTools_.MyTools(); }
    CKitbaySearch& SearchBox() { return searchBox_; }

    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;

private:
    void BuildTabs();
    void AddTab(const TabTemplates& templates);
    void BuildAllTools();
    void BuildTopBar();
    void OnFirstShow();

    CKitbaysLeftSide* GetLeftItem(int index);
    void StyleTab(int index, bool selected);
    void UpdateGroupNewMarks();
    void ShowGroupTabs();
    void OnTabClick(ElementRef item);
    void OnViewChanged(ElementRef item);

    CTabsBar tabsBar_;
    CAllKitbayUI allTools_;
    CKitbaySearch searchBox_;
    ComPtr<IToviList> tabList_;
    std::vector<CKitbaysLeftSide> tabItems_;
    ComPtr<IToviStyle> tabStyleNormal_;
    HWND hostWindow_ = nullptr;
    bool hasSmallTabs_ = true;
    bool shown_ = false;
    bool shownSinceBuild_ = false;
    int currentView_ = -1;
    int lastReportedView_ = -1;
};

}  // namespace kitbay
