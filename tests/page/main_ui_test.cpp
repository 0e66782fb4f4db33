// What a host cannot bring about at will: a page that is built before the catalogue is there.
#include "page/main/main_ui.h"

#include <gtest/gtest.h>

#include "catalog/tool_catalog.h"
#include "core/engine_library.h"
#include "page/pages.h"
#include "support/fake_services.h"
#include "support/ui_find.h"
#include "support/ui_host.h"
#include "toviui/elements.h"

namespace kitbay {
namespace {

constexpr WORD kAllTools = 1003;
constexpr WORD kTabList = 2224;
constexpr WORD kNewMark = 2502;
constexpr WORD kNewBadge = 2251;
constexpr int kGamesTab = 5;

// The page is built, shown and switched to a tab while there is no catalogue, and hears of the
// load afterwards. Its column must then grow from 2 children to 8 sections.
TEST(MainPageIsolated, GetsItsSectionsWhenALateLoadCompletes) {
    test::UiHost host;
    test::FakeServices services;
    ModuleState::Instance().SetCommonLibraryDepth(1);
    ModuleState::Instance().SetHost(host.Host());
    LoadMainThreadClub();
    ComPtr<IUnknown> resources;
    host.Host()->GetResources(&resources);
    win::Query<IToviResourceRegistry>(resources)->RegisterThemeXml(
        win::Bstr(Locator().GetKitbayThemeXml()).Get());

    CMainUI& page = GetMainUI();
    // Without a host window the page has not been created yet, so what follows really starts from
    // an unbuilt page.
    EXPECT_EQ(page.GetHostWnd(), nullptr);
    page.SetParent(host.AddContainer());
    page.Create();
    page.Show(true);
    page.SelectView(kGamesTab);
    const auto column = GetChildAt(test::FindById(host.Root(), kAllTools), 0);
    const auto tabs = test::ChildrenOf(test::FindById(host.Root(), kTabList));
    const auto gamesMark = test::FindById(tabs.at(kGamesTab), kNewMark);
    EXPECT_EQ(GetChildCount(column), 2);
    EXPECT_FALSE(test::IsShown(gamesMark));

    CToolCatalog& catalog = CToolCatalog::Instance();
    catalog.Reload();
    catalog.WaitForLoad();
    page.OnCatalogLoaded(catalog.SeedInstalledTools());
    // A second report must not add the sections again; the count of 8 below would show it.
    page.OnCatalogLoaded(false);

    const auto sections = test::ChildrenOf(column);
    // An assertion, because the lines below take the first, the last and the sixth section.
    ASSERT_EQ(sections.size(), 8u);
    EXPECT_TRUE(test::FindShownText(sections.front(), L"弹窗拦截"));
    EXPECT_TRUE(test::FindShownText(sections.back(), L"木马查杀"));
    // The tab was selected before its section existed. The choice has to be remembered, so that
    // the section at index 5 lies at the top of the column once it is there.
    EXPECT_EQ(test::RectOf(sections[kGamesTab]).top, test::RectOf(column).top);
    EXPECT_TRUE(test::IsShown(gamesMark));

    const auto tile = test::ParentOf(test::FindShownText(column, L"游戏录屏"));
    // Seeing this one tool clears the badge on its tile and also the mark on the games tab.
    page.MarkToolSeen(*catalog.FindTool(L"GameRecord"));
    EXPECT_FALSE(test::IsShown(test::FindById(tile, kNewBadge)));
    EXPECT_FALSE(test::IsShown(gamesMark));
}

}  // namespace
}  // namespace kitbay
