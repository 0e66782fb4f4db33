#include "page/main/main_ui.h"

#include <utility>

#include <kitbay/page.h>

#include "catalog/new_marks.h"
#include "catalog/tool_catalog.h"
#include "core/module_state.h"
#include "core/stat_reporter.h"
#include "core/suite_registry.h"
#include "page/main/tab_sync_scope.h"
#include "page/pages.h"
#include "page/stored_lists.h"
#include "page/tiles/group_tool_item.h"
#include "toviui/elements.h"
#include "toviui/res_loader.h"
#include "win/immortal.h"
#include "win/library.h"

namespace kitbay {
namespace {

enum class ElementId : WORD {
    TopBar = 1002,
    AllTools = 1003,
    SearchArea = 2221,
    TabList = 2224,
};

constexpr wchar_t kStatCategory[] = L"kitbay";
constexpr wchar_t kMainViewIndex[] = L"MainViewIndex";

constexpr int kSearchIndent = 32;
constexpr int kTabIconDistance = 8;

CMainUI* mainPage = nullptr;

const CKitbayGroup* GroupOfTab(int tab) {
    if (!IsTab(tab) || !kTabs[tab].groupId) {
        return nullptr;
    }
    const CToolCatalog& catalog = CToolCatalog::Instance();
    const auto index = catalog.FindGroupIndex(*kTabs[tab].groupId);
    return index ? catalog.GetGroup(*index) : nullptr;
}

int ReadMainViewIndex() {
    return static_cast<int>(OpenModuleKey().ReadDword(kMainViewIndex).value_or(kFeaturedTab));
}

}  // namespace

CMainUI& GetMainUI() {
    static win::Immortal<CMainUI> page;
    mainPage = &*page;
    return *page;
}

CMainUI* FindMainUI() {
    return mainPage;
}

void CMainUI::Create() {
    Show(false);
    shownSinceBuild_ = false;
    currentView_ = -1;

    // The parts are built also when the layout is not: that is how they let go of an earlier one.
    const std::wstring layout = Locator().GetMainLayout();
    if (BuildRoot(layout) && !GetOwnerWindow(GetRoot())) {
        RemoveRoot();
    }
    OpenResources(layout);
    SetElementRect(GetRoot(), GetElementRect(GetParent()));
    BuildTabs();
    BuildAllTools();
    BuildTopBar();
    ShowGroupTabs();
    UpdateGroupNewMarks();
    RedrawElement(GetRoot());
}

void CMainUI::BuildTabs() {
    tabItems_.clear();
    tabList_ = Find<IToviList>(ElementId::TabList);
    if (!tabList_) {
        return;
    }
    const TabTemplates big{.container = Find(TabElementId::BigContainer),
                           .caption = Find(TabElementId::BigCaption),
                           .leadingSeparator = Find(TabElementId::LeadingSeparator),
                           .trailingSeparator = Find(TabElementId::TrailingSeparator)};
    const TabTemplates small{.container = Find(TabElementId::SmallContainer),
                             .caption = Find(TabElementId::SmallCaption),
                             .newMark = Find(TabElementId::NewMark)};
    tabStyleNormal_ = GetElementStyle(big.caption);
    hasSmallTabs_ = small.container != nullptr;

    for (int tab = 0; tab < kTabCount; ++tab) {
        const bool isSmall = tab == kFeaturedTab || (tab != kMyToolsTab && hasSmallTabs_);
        AddTab(isSmall ? small : big);
    }
    const auto selection = GetResImage(Resources(), L"IDI_LEFT_ITEM_BK");
    SetElementIntProperty(tabList_, ToviProperty::SelectionPicture,
                          reinterpret_cast<INT_PTR>(selection.Get()));
    LayoutChildren(tabList_);
    Adviser().Advise(*this, tabList_);
}

void CMainUI::AddTab(const TabTemplates& templates) {
    const int index = static_cast<int>(tabItems_.size());
    CKitbaysLeftSide& item =
        tabItems_.emplace_back(templates, GetResImage(Resources(), L"IDI_SEPERATOR_BK"),
                               GetResImage(Resources(), L"IDI_NEW_SMALL_BK"));
    item.SetCaption(win::ResourceString(kTabs[index].caption));
    SetElementData(item.GetContainer(), index);
    AppendChild(tabList_, item.GetContainer());
    ModifyElementStyle(item.GetContainer(), tovi::kStyleTransparent);
    StyleTab(index, false);
}

void CMainUI::BuildAllTools() {
    allTools_.SetParent(Find(ElementId::AllTools));
    allTools_.Create(tabList_);
    allTools_.Show(true);
}

void CMainUI::BuildTopBar() {
    const auto bar = Find(ElementId::TopBar);
    tabsBar_.RemoveRoot();
    tabsBar_.SetParent(bar);
    tabsBar_.Create();
    if (!bar) {
        return;
    }
    const auto search = Find(ElementId::SearchArea);
    const int left = GetElementRect(bar).left + ScaleForDpi(kSearchIndent);
    OffsetElement(search, left - GetElementRect(search).left, 0);
}

void CMainUI::OnCatalogLoaded(bool listChanged) {
    allTools_.OnCatalogLoaded(listChanged);
    ShowGroupTabs();
    UpdateGroupNewMarks();
}

void CMainUI::Show(bool show) {
    // Either way a page that shows the user's lists comes into view.
    FollowStoredLists();
    MyTools().RefreshRecentMarks();
    SetElementVisibleRedraw(GetParent(), show);
    CPartBase::Show(show);
    shown_ = show;
    if (!show) {
        MyTools().LeaveModes();
        searchBox_.HideAndClear();
        return;
    }
    CStatReporter::Instance().ReportEvent(kStatCategory, L"function");
    NotifyHostShown();
    if (!std::exchange(shownSinceBuild_, true)) {
        OnFirstShow();
    }
}

void CMainUI::OnFirstShow() {
    SelectView(ReadMainViewIndex() == kMyToolsTab ? kMyToolsTab : kFeaturedTab);
    searchBox_.Attach(Find(ElementId::SearchArea));
}

bool CMainUI::IsPageVisible() const {
    return IsElementTreeVisible(GetParent());
}

HWND CMainUI::GetHostWnd() {
    if (!GetParent()) {
        return nullptr;
    }
    if (!::IsWindow(hostWindow_)) {
        hostWindow_ = GetElementWindow(GetParent());
    }
    return hostWindow_;
}

void CMainUI::NotifyHostShown() {
    const HWND host = GetHostWnd();
    if (!::IsWindow(host)) {
        return;
    }
    Kitbays::PageShownRecord record;
    COPYDATASTRUCT data{Kitbays::kCopyDataPageShown, sizeof record, &record};
    ::SendMessageW(host, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

CKitbaysLeftSide* CMainUI::GetLeftItem(int index) {
    return index >= 0 && index < std::ssize(tabItems_) ? &tabItems_[index] : nullptr;
}

void CMainUI::SelectView(int index) {
    if (const CKitbaysLeftSide* item = GetLeftItem(index); item && item->GetContainer()) {
        SelectItem(tabList_, item->GetContainer());
    }
}

LONG CMainUI::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef) {
    const auto notice = DecodeListNotice(message, wParam, lParam);
    if (notice && notice->code == tovi::kNotifyItemClick) {
        OnTabClick(notice->item);
    } else if (notice && notice->code == tovi::kNotifySelectionChanged) {
        OnViewChanged(notice->item);
    }
    return 0;
}

void CMainUI::OnTabClick(ElementRef item) {
    if (const auto previous = GetSelectedItem(tabList_)) {
        StyleTab(TabOf(previous), false);
    }
    if (item) {
        StyleTab(TabOf(item), true);
    }
}

void CMainUI::StyleTab(int index, bool selected) {
    const CKitbaysLeftSide* item = GetLeftItem(index);
    if (!item) {
        return;
    }
    const ElementRef caption = item->GetCaption();
    if (index == kMyToolsTab && hasSmallTabs_) {
        ApplyTextStyle(caption,
                       selected ? L"kitbay_item_static_big_v13" : L"kitbay_leftitem_title_big");
    } else if (selected) {
        ApplyTextStyle(caption, L"kitbay_item_static_v13");
    } else {
        SetElementStyle(caption, tabStyleNormal_);
    }
    if (index == kMyToolsTab) {
        const auto* icon = selected ? L"IDI_MY_TOOLS_SELECT" : L"IDI_MY_TOOLS_NORMAL";
        SetTextIcon(caption, GetResImage(Resources(), icon), ScaleForDpi(kTabIconDistance));
    }
}

void CMainUI::OnViewChanged(ElementRef item) {
    const int tab = TabOf(item);
    if (TabSyncScope::IsActive(tabList_) || !item || !IsTab(tab) || !allTools_.GetRoot()) {
        return;
    }
    allTools_.ScrollToTab(tab);
    RedrawElement(GetRoot());
    currentView_ = tab;
    MarkGroupSeen(tab);
    OpenModuleKey(KeyAccess::Write).WriteDword(kMainViewIndex, tab);
    if (std::exchange(lastReportedView_, tab) != tab) {
        CStatReporter::Instance().ReportEvent(kStatCategory, kTabs[tab].statistic);
    }
}

void CMainUI::MarkToolSeen(const ToolInfo& tool) {
    if (const auto tile = allTools_.FindTileById(tool.IDS)) {
        tile->MarkNewVersionSeen();
    }
}

void CMainUI::MarkGroupSeen(int tab) {
    const CKitbayGroup* group = GroupOfTab(tab);
    if (group && MarkNewValueSeen(group->Id, group->New)) {
        UpdateGroupNewMarks();
    }
}

void CMainUI::UpdateGroupNewMarks() {
    for (int tab = kFeaturedTab + 1; tab < kMyToolsTab; ++tab) {
        const CKitbayGroup* group = GroupOfTab(tab);
        if (CKitbaysLeftSide* item = GetLeftItem(tab)) {
            item->ShowNewMark(group && group->UnseenNewValue() != 0);
        }
    }
}

// The catalogue may hide a group: its tab goes with its section.
void CMainUI::ShowGroupTabs() {
    for (int tab = kFeaturedTab + 1; tab < kMyToolsTab; ++tab) {
        const CKitbayGroup* group = GroupOfTab(tab);
        if (const CKitbaysLeftSide* item = GetLeftItem(tab)) {
            SetElementVisible(item->GetContainer(), !group || group->Show != 0);
        }
    }
    LayoutAndRedraw(tabList_);
}

}  // namespace kitbay
