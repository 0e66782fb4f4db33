/*
 * Drives the kitbay page from outside with clicks, hovers and wheel notches, and checks what a
 * user would see along with the traces left behind: stored values, statistics records and messages
 * to the host. A test first prepares the catalogue files, stored values or setup switches it
 * needs, since the page is expected to reflect them once it is opened. It then finds elements by
 * id or title and compares their rectangles, texts and visibility. Installs and tool starts finish
 * in their own time, so those results are polled with WaitFor, while direct reactions to a click
 * are checked at once. Tests that count statistics clear them right before the step in question,
 * because showing the page and choosing tabs add records too.
 */
#include <algorithm>

#include "page_fixture.h"
#include "support/files.h"
#include "support/statistics.h"
#include "support/ui_input.h"
#include "support/ui_screen.h"
#include "support/wait.h"
#include "win/rect.h"

namespace test {
namespace {

constexpr WORD kTabList = 2224;
constexpr WORD kShowMoreLink = 9039;
constexpr WORD kNewMark = 2502;
constexpr WORD kNewBadge = 2251;
constexpr WORD kHoverButton = 2214;
// Section tiles, banners and the user's own tiles carry their progress bars under different ids,
// so an expectation has to use the id that belongs to the kind of tile it looks at.
constexpr WORD kTileProgress = 2178;
constexpr WORD kTileCancel = 2216;
constexpr WORD kBannerProgress = 2174;
constexpr WORD kBannerCancel = 2217;
constexpr WORD kMyTileProgress = 2076;
constexpr WORD kGroupTitle = 9025;
constexpr WORD kBannerPicture = 2134;

constexpr wchar_t kMainFile[] = L"OstraKitbays.xml";

using Texts = std::vector<std::wstring>;

bool Shows(ElementRef parent, WORD id) {
    return IsShown(FindById(parent, id));
}

// Gives -1 for a bar that is not shown, which sets it apart from an install still at 0. Waiting
// for a value above 0 therefore passes only once the bar is visible and has moved.
int ProgressOf(ElementRef tile, WORD id) {
    const auto bar = win::Query<IToviProgress>(FindById(tile, id));
    return IsShown(bar) ? bar->GetValue() : -1;
}

// Judges scrolling and layout by rectangles, so the helpers hold at whatever scale the test runs.
class MainPageTest : public PageTest {
protected:
    // The first text of the section whose top edge lies at the top of the column.
    std::wstring HeadingAtTop() const {
        // The match must be exact: a section scrolled even one pixel past the top edge does not
        // count, and the result is then empty. Tests use that empty string as proof that the
        // column stands between two headings.
        for (const Element& section : ChildrenOf(Column())) {
            if (RectOf(section).top == RectOf(Column()).top) {
                return ShownTexts(section).at(0);
            }
        }
        return {};
    }

    // The tabs that get selected, one after the other, on the way to one end of the column.
    std::vector<Tab> TabsWhileScrolling(int notch) const {
        // The list opens with the tab selected on entry, so a caller has to start from the end it
        // wants to scroll away from.
        std::vector<Tab> tabs{SelectedTab().value()};
        const Element first = ChildrenOf(Column()).front();
        // Stops once a notch no longer moves the first section. INT_MAX differs from any real
        // position, which guarantees a first notch; after that, exchange hands back the position
        // before the last notch and stores the current one. With tops of 100, 40 and 40, the loop
        // turns the wheel twice and ends.
        for (int top = INT_MAX; std::exchange(top, RectOf(first).top) != RectOf(first).top;) {
            Wheel(Column(), notch);
            if (SelectedTab() != tabs.back()) {
                tabs.push_back(SelectedTab().value());
            }
        }
        return tabs;
    }

    // The whole of each tile lies inside its row, which is no given at an odd scale.
    void ExpectThreeToARow(std::initializer_list<const wchar_t*> names) const {
        // The first name sets the row's top edge for the others. The right edge is compared with
        // the tile's grandparent, so a tile that is cut off or pushed out on the right fails even
        // if its top still matches.
        const RECT first = RectOf(SectionTile(*names.begin()));
        for (const wchar_t* name : names) {
            const RECT tile = RectOf(SectionTile(name));
            EXPECT_EQ(tile.top, first.top);
            EXPECT_LE(tile.right, RectOf(ParentOf(ParentOf(SectionTile(name)))).right);
        }
    }

    // The argument is the stem of three picture names: "page" yields page, page_system and
    // page_my_tools. Each caller needs a stem of its own to keep its pictures apart.
    void ExpectTheSampleLayout(const std::wstring& screenshot) {
        OpenPage();
        // Hovering comes before the screenshot so that the picture includes the tile's hover look.
        Hover(SectionTile(L"弹窗拦截"));
        Screenshot(screenshot);
        ExpectThreeToARow({L"弹窗拦截", L"文件恢复", L"宽带测速"});
        ExpectThreeToARow({L"密码保险箱", L"驱动管家", L"护眼模式"});
        ExpectThreeToARow({L"木马查杀", L"U盘卫士", L"漏洞修复"});
        ClickTab(Tab::System);
        Hover(SectionTile(L"注册表修复"));
        Screenshot(screenshot + L"_system");
        EXPECT_EQ(HeadingAtTop(), L"系统");
        ClickTab(Tab::MyTools);
        Screenshot(screenshot + L"_my_tools");
        EXPECT_EQ(HeadingAtTop(), L"我的工具");
    }
};

TEST_F(MainPageTest, ShowsEachToolOnceAndThreeToARow) {
    ExpectTheSampleLayout(L"page");
    EXPECT_EQ(ShownTexts(Find(kTabList)),
              (Texts{L"精选", L"安全", L"数据", L"网络", L"系统", L"游戏", L"实用", L"我的工具"}));
    const Texts texts = ShownTexts(Column());
    EXPECT_EQ(std::ranges::count(texts, L"弹窗拦截"), 1);
    EXPECT_EQ(std::ranges::count(texts, L"密码保险箱"), 1);
}

TEST_F(MainPageTest, KeepsItsLayoutOnALargerScale) {
    // The layout is checked only where RerunAtScale returns false; otherwise this run has nothing
    // left to do.
    if (!RerunAtScale(150)) {
        ExpectTheSampleLayout(L"page_150");
    }
}

TEST_F(MainPageTest, WorksWithoutACatalogue) {
    // Has to happen before the page is opened. The user's own section keeps its heading without a
    // catalogue, while a catalogue tab leads to the notice that no tools are available.
    RemovePath(SuitePath(LR"(Config\kitbays\OstraKitbays.xml)"));
    OpenPage();
    Screenshot(L"page_empty");
    ClickTab(Tab::MyTools);
    EXPECT_EQ(HeadingAtTop(), L"我的工具");
    ClickTab(Tab::Games);
    EXPECT_EQ(HeadingAtTop(), L"暂时没有可用的工具");
}

TEST_F(MainPageTest, TellsTheHostWheneverItIsShown) {
    // Built but not yet shown, the page must stay silent even when it is asked to notify.
    BuildPage();
    Page().NotifyHostIfVisible(0);
    EXPECT_FALSE(IsShown(Container()));
    EXPECT_TRUE(Host().ReceivedCopyData().empty());

    Page().Show(0, 0);
    EXPECT_TRUE(IsShown(Column()));
    ASSERT_EQ(Host().ReceivedCopyData().size(), 1u);
    // The explicit length of 17 keeps the zero bytes inside the literal, where a plain conversion
    // would stop at the first one. The resize then pads with zeros, as the whole 520 bytes are
    // compared.
    std::string record("\xFF\xFF\xFF\xFF\xFF\0K\0i\0t\0b\0a\0y", 17);
    record.resize(520);
    EXPECT_EQ(Host().ReceivedCopyData()[0].kind, 0x6411u);
    EXPECT_EQ(Host().ReceivedCopyData()[0].bytes, record);
    EXPECT_EQ(ReadStatisticsWithoutVersion(),
              (Texts{L"a=kitbay&b=function", L"a=kitbay&b=kitbay_all"}));

    // Of these three calls only the first, made while the page is shown, adds a message. That
    // makes two in all, counting the one from Show.
    Page().NotifyHostIfVisible(0);
    Page().Hide(0, 0);
    Page().NotifyHostIfVisible(0);
    EXPECT_FALSE(IsShown(Column()));
    EXPECT_EQ(Host().ReceivedCopyData().size(), 2u);
}

TEST_F(MainPageTest, RemembersOnlyTheMyToolsTab) {
    // Positions count from 0 in tab order, so 7 is the last tab, My Tools.
    ModuleKey().WriteDword(L"MainViewIndex", 7);
    OpenPage();
    EXPECT_EQ(SelectedTab(), Tab::MyTools);
    EXPECT_EQ(HeadingAtTop(), L"我的工具");

    ClickTab(Tab::Network);
    Page().Hide(0, 0);
    Page().Show(0, 0);
    EXPECT_EQ(SelectedTab(), Tab::Network);

    // The choice of Network is stored as 3, yet the next opening starts at Featured: a stored
    // position other than that of My Tools is not restored. Hiding and showing the same page, as
    // above, does keep the tab.
    EXPECT_EQ(ModuleKey().ReadDword(L"MainViewIndex"), 3u);
    OpenPage();
    EXPECT_EQ(SelectedTab(), Tab::Featured);
}

TEST_F(MainPageTest, TabsAndScrollingFollowEachOther) {
    OpenPage();
    for (const Tab tab : {Tab::Utilities, Tab::Security, Tab::MyTools, Tab::Data, Tab::Network}) {
        ClickTab(tab);
        EXPECT_EQ(HeadingAtTop(), ShownTexts(TabItem(tab)).at(0));
    }

    // The section still fills the top of the view after one notch.
    ClickTab(Tab::System);
    Wheel(Column(), 1);
    // An empty heading proves that the notch really moved the column, without which the unchanged
    // tab would say nothing.
    EXPECT_EQ(HeadingAtTop(), L"");
    EXPECT_EQ(SelectedTab(), Tab::System);

    // Brings the column back to its start for the downward run. The click leaves a record of its
    // own, hence the clearing after it and not before.
    ClickTab(Tab::Featured);
    ClearStatistics();
    std::vector tabs{Tab::Featured, Tab::Security, Tab::Data,      Tab::Network,
                     Tab::System,   Tab::Games,    Tab::Utilities, Tab::MyTools};
    EXPECT_EQ(TabsWhileScrolling(1), tabs);
    // The upward run starts where the downward one ended, so the same list reversed is expected,
    // with My Tools first.
    std::ranges::reverse(tabs);
    EXPECT_EQ(TabsWhileScrolling(-1), tabs);
    EXPECT_TRUE(ReadStatistics().empty()) << "scrolling is no choice of a tab";
    // Scrolling passed the Games section twice, and its mark must still be there: only a choice by
    // the user counts as seeing it.
    EXPECT_TRUE(Shows(TabItem(Tab::Games), kNewMark));
}

TEST_F(MainPageTest, TabsKeepTheirSectionsWhenGroupsAreMissing) {
    // Two ways to lose a section: the Security group is taken out altogether, and the Network
    // group has an empty name. Both drop out of the scrolling order.
    EditCatalogFile(kMainFile, R"(<Group Id="1" Name="安全" Show="1"/>)", "");
    EditCatalogFile(kMainFile, R"(Name="网络")", R"(Name="")");
    OpenPage();
    EXPECT_EQ(TabsWhileScrolling(1), (std::vector{Tab::Featured, Tab::Data, Tab::System, Tab::Games,
                                                  Tab::Utilities, Tab::MyTools}));
    ClearStatistics();
    ClickTab(Tab::Games);
    // The second click on the tab already selected must not add a second record.
    ClickTab(Tab::Games);
    EXPECT_EQ(HeadingAtTop(), L"游戏");
    // The stored position counts all eight tabs: Games is 5, although it is only the fourth tab
    // reached by scrolling here.
    EXPECT_EQ(ModuleKey().ReadDword(L"MainViewIndex"), 5u);
    EXPECT_EQ(ReadStatisticsWithoutVersion(), Texts{L"a=kitbay&b=kitbay_gameopt"});
    EXPECT_FALSE(Shows(TabItem(Tab::Games), kNewMark));
    EXPECT_TRUE(Shows(TabItem(Tab::Data), kNewMark));

    ClickTab(Tab::MyTools);
    EXPECT_EQ(HeadingAtTop(), L"我的工具");
    // A tab without a section leads to the next one that exists, here System. Coming from My
    // Tools, the column has to move to get there.
    ClickTab(Tab::Network);
    EXPECT_EQ(HeadingAtTop(), L"系统");
}

// Shares one scenario between two scales. A group with Show="0" loses its tab as well, unlike a
// group that is missing or has no name.
class HiddenGroupTest : public MainPageTest {
protected:
    void ShowWithoutTheDataGroup(std::wstring_view screenshot) {
        EditCatalogFile(kMainFile, R"(Id="6" Name="数据" Show="1")",
                        R"(Id="6" Name="数据" Show="0")");
        OpenPage();
        EXPECT_EQ(ShownTexts(Find(kTabList)),
                  (Texts{L"精选", L"安全", L"网络", L"系统", L"游戏", L"实用", L"我的工具"}));
        EXPECT_FALSE(FindShownText(Column(), L"数据"));
        EXPECT_FALSE(SectionTile(L"文件粉碎"));
        // Network comes right after the hidden group, so it would be the first to lead to a wrong
        // section if positions had shifted.
        ClickTab(Tab::Network);
        EXPECT_EQ(HeadingAtTop(), L"网络");
        Screenshot(screenshot);
    }
};

TEST_F(HiddenGroupTest, AGroupThatTheCatalogueHidesHasNeitherTabNorSection) {
    ShowWithoutTheDataGroup(L"page_hidden_group");
}

TEST_F(HiddenGroupTest, AHiddenGroupStaysHiddenAtALargerScale) {
    if (!RerunAtScale(150)) {
        ShowWithoutTheDataGroup(L"page_hidden_group_150");
    }
}

TEST_F(MainPageTest, ShowMoreExpandsASectionInPlace) {
    OpenPage();
    ASSERT_EQ(FindAllById(Column(), kShowMoreLink).size(), 1u);
    ClickTab(Tab::System);
    // Moves the section off the top edge, so that an expansion that jumped back to the heading
    // would shift the ninth tile and be noticed.
    Wheel(Column(), 1);
    const Element ninth = SectionTile(L"定时关机");
    const Element last = SectionTile(L"温度监控");
    const int top = RectOf(ninth).top;
    EXPECT_FALSE(IsInView(last));

    Click(Find(kShowMoreLink));
    EXPECT_EQ(RectOf(ninth).top, top);
    EXPECT_TRUE(IsInView(last));
    EXPECT_FALSE(IsShown(Find(kShowMoreLink)));
    // Read after the expansion. Index 5 is the Games section, counted from 0, and it must begin
    // exactly where the last revealed tile ends.
    const auto sections = ChildrenOf(Column());
    EXPECT_EQ(RectOf(last).bottom, RectOf(sections.at(5)).top);
    // The sections below have moved down, so the tab must lead to the new position.
    ClickTab(Tab::Games);
    EXPECT_EQ(HeadingAtTop(), L"游戏");
}

TEST_F(MainPageTest, NewMarksGoOnceTheyAreSeen) {
    // Group 4 has the sixth tab: the fifth, at its id, has a mark of its own to lose by mistake.
    EditCatalogFile(kMainFile, R"(Name="系统")", R"(Name="系统" New="2")");
    // A stored 1 is below the New="2" that System now has, so its mark is still due; choosing the
    // tab later raises the value to 2.
    ModuleKey().WriteDword(L"3", 1);
    ModuleKey().WriteDword(L"1005", 1);
    OpenPage();
    EXPECT_FALSE(Shows(TabItem(Tab::Security), kNewMark));
    EXPECT_FALSE(Shows(SectionTile(L"摄像头防护"), kNewBadge));
    EXPECT_TRUE(Shows(SectionTile(L"游戏录屏"), kNewBadge));
    EXPECT_TRUE(Shows(TabItem(Tab::Games), kNewMark));

    // One click on a tile settles both its own badge and the mark of its group's tab, stored under
    // separate names. The mark on System must survive it.
    ScrollAndClick(SectionTile(L"游戏录屏"));
    EXPECT_FALSE(Shows(SectionTile(L"游戏录屏"), kNewBadge));
    EXPECT_FALSE(Shows(TabItem(Tab::Games), kNewMark));
    EXPECT_TRUE(Shows(TabItem(Tab::System), kNewMark));
    EXPECT_EQ(ModuleKey().ReadDword(L"1037"), 1u);
    EXPECT_EQ(ModuleKey().ReadDword(L"4"), 1u);

    ClickTab(Tab::System);
    EXPECT_FALSE(Shows(TabItem(Tab::System), kNewMark));
    EXPECT_EQ(ModuleKey().ReadDword(L"3"), 2u);
}

TEST_F(MainPageTest, HoverInvitesOnlyToToolsOutsideTheUsersList) {
    OpenPage();
    Hover(SectionTile(L"密码保险箱"));
    EXPECT_TRUE(Shows(SectionTile(L"密码保险箱"), kHoverButton));
    // The button lies within the tile, so moving onto it must not count as leaving; otherwise it
    // would vanish before it could be clicked.
    Hover(FindById(SectionTile(L"密码保险箱"), kHoverButton));
    EXPECT_TRUE(Shows(SectionTile(L"密码保险箱"), kHoverButton));
    Hover(SectionTile(L"木马查杀"));
    EXPECT_FALSE(Shows(SectionTile(L"密码保险箱"), kHoverButton));
    EXPECT_FALSE(Shows(SectionTile(L"木马查杀"), kHoverButton));
}

TEST_F(MainPageTest, ABannerStartsAnInstalledToolAndAddsItToMyTools) {
    OpenPage();
    ClearStatistics();
    Click(SectionTile(L"宽带测速"));
    EXPECT_TRUE(WaitFor([] { return WasStarted(L"SpeedTest"); }));
    EXPECT_EQ(MyTiles().front(), MyTile(L"宽带测速"));
    EXPECT_FALSE(Shows(SectionTile(L"宽带测速"), kBannerCancel));
    // Both records are expected in this order, although the tool is already installed and no
    // cancel button appears.
    EXPECT_EQ(ReadStatisticsWithoutVersion(),
              (Texts{L"a=function&b=SpeedTest&d=install&g=Kitbay_Banner",
                     L"a=function&b=SpeedTest&d=run&g=Kitbay"}));
}

TEST_F(MainPageTest, ABannerAsksForTheHandCursor) {
    OpenPage();
    // System cursors loaded without a module are shared handles, so they can be compared with
    // GetCursor directly and must not be destroyed.
    const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    // Each move changes what is shown, so that each wait sees its own move handled.
    Hover(FindById(SectionTile(L"宽带测速"), kBannerPicture));
    EXPECT_TRUE(WaitFor([&] { return ::GetCursor() == hand; }));
    Hover(FindById(Column(), kGroupTitle));
    EXPECT_TRUE(WaitFor([&] { return ::GetCursor() == arrow; }));
}

TEST_F(MainPageTest, AnInstallShowsOnEveryTileOfItsToolAndEndsInAStart) {
    OpenPage();
    const Element banner = SectionTile(L"弹窗拦截");
    Click(banner);
    // The click has already put the tool at the front of the user's list, before the install is
    // done.
    const Element mine = MyTiles().front();
    ASSERT_TRUE(WaitFor([&] { return ProgressOf(banner, kBannerProgress) > 0; }));
    EXPECT_EQ(ProgressOf(mine, kMyTileProgress), ProgressOf(banner, kBannerProgress));
    EXPECT_FALSE(Shows(SectionTile(L"文件恢复"), kBannerProgress));

    EXPECT_TRUE(WaitFor([] { return WasStarted(L"PopupBlock"); }));
    // Waited for separately, since the tool may be running a moment before the tile drops its bar.
    EXPECT_TRUE(WaitFor([&] { return !Shows(banner, kBannerProgress); }));
    EXPECT_FALSE(Shows(banner, kBannerCancel));
    EXPECT_EQ(ShownTexts(mine), Texts{L"弹窗拦截"});
}

TEST_F(MainPageTest, OnlyTheCancelButtonStopsAnInstall) {
    // Keeps this install running through the whole test, so that a bar that disappears can only
    // mean a cancel.
    SetSetupSwitches(L"DriverCare", "/time=60000");
    OpenPage();
    const Element tile = SectionTile(L"驱动管家");
    Click(tile);
    ASSERT_TRUE(WaitFor([&] { return ProgressOf(tile, kTileProgress) > 0; }));
    // A second install runs beside the first; cancelling it must leave the first untouched.
    Click(SectionTile(L"文件恢复"));
    Screenshot(L"page_installing");
    Click(FindById(SectionTile(L"文件恢复"), kBannerCancel));
    EXPECT_FALSE(Shows(SectionTile(L"文件恢复"), kBannerProgress));

    ClearStatistics();
    // Clicking the tile itself during an install neither stops it nor adds a record: the single
    // record expected below comes from the cancel button.
    Click(tile);
    EXPECT_TRUE(Shows(tile, kTileProgress));
    Click(FindById(tile, kTileCancel));
    EXPECT_FALSE(Shows(tile, kTileProgress));
    EXPECT_FALSE(Shows(tile, kTileCancel));
    EXPECT_TRUE(MyTile(L"驱动管家"));
    EXPECT_EQ(ReadStatisticsWithoutVersion(), Texts{L"a=function&b=DriverCare&d=cancel&g="});
}

TEST_F(MainPageTest, AFailedInstallEndsOnTheTileAndStartsAgainOnRetry) {
    SetSetupSwitches(L"EyeCare", "/time=0 /fail");
    OpenPage();
    const Element tile = SectionTile(L"护眼模式");
    // Set up before the click, as the install fails right away. The tile must have dropped its bar
    // and cancel button by the time the prompt is up; the first button then retries.
    Prompts().OnNext([&](const Prompt& prompt) {
        EXPECT_FALSE(Shows(tile, kTileProgress));
        EXPECT_FALSE(Shows(tile, kTileCancel));
        prompt.Click(PromptControl::FirstButton);
    });
    Click(tile);
    ASSERT_TRUE(Prompts().WaitUntilAnswered());

    // The retry fails as well, so its answer must be ready before that prompt arrives. Closing the
    // prompt ends the matter without another attempt.
    Prompts().Answer(PromptControl::Close);
    EXPECT_TRUE(WaitFor([&] { return Shows(tile, kTileProgress); }));
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_FALSE(Shows(tile, kTileProgress));
}

TEST_F(MainPageTest, ASecondBuildLeavesOnePageThatCarriesOn) {
    SetSetupSwitches(L"DriverCare", "/time=60000");
    OpenPage();
    Click(SectionTile(L"驱动管家"));
    ASSERT_TRUE(WaitFor([&] { return ProgressOf(SectionTile(L"驱动管家"), kTileProgress) > 0; }));
    // Taken before the second build, because afterwards the same lookups find the new page's
    // elements.
    const Element oldContainer = Container().Get();
    const Element oldTile = SectionTile(L"驱动管家");

    OpenPage();
    EXPECT_TRUE(ChildrenOf(oldContainer).empty());
    // Eight of each, not sixteen: the second build replaces the first instead of adding to it.
    EXPECT_EQ(ChildrenOf(Find(kTabList)).size(), 8u);
    EXPECT_EQ(ChildrenOf(Column()).size(), 8u);
    EXPECT_TRUE(Shows(TabItem(Tab::Data), kNewMark));
    const Element tile = SectionTile(L"驱动管家");
    EXPECT_GT(ProgressOf(tile, kTileProgress), 0);

    Click(FindById(tile, kTileCancel));
    EXPECT_FALSE(Shows(tile, kTileProgress));
    EXPECT_TRUE(MyTile(L"驱动管家"));
    // Reads the style bit directly, as the old tile is no longer on the page. The cancel hid the
    // bar on the new tile; had the old one still received news of the install, its bit would be
    // cleared too.
    EXPECT_TRUE(FindById(oldTile, kTileProgress)->GetStyleBits() & tovi::kStyleVisible)
        << "the old tile still listens";
    ClickTab(Tab::Data);
    EXPECT_EQ(HeadingAtTop(), L"数据");
}

TEST_F(MainPageTest, ASecondBuildMayComeWhileATilesPromptIsUp) {
    // The tool counts as installed, but has no program to start.
    EditCatalogFile(L"VirusScan.xml", R"(AppPath="Tools\VirusScan.exe")", R"(AppPath="Gone.exe")");
    OpenPage();
    // Rebuilds the page while the clicked tile is still waiting for its prompt, so the tile is
    // replaced in the middle of its own click.
    Prompts().OnNext([this](const Prompt& prompt) {
        BuildPage();
        Page().Show(0, 0);
        prompt.Click(PromptControl::FirstButton);
    });
    Click(SectionTile(L"木马查杀"));
    EXPECT_EQ(Prompts().Texts().size(), 1u);
    // Shows that the rebuilt page still takes clicks and starts tools after the interrupted one.
    Click(SectionTile(L"漏洞修复"));
    EXPECT_TRUE(WaitFor([] { return WasStarted(L"PatchFix"); }));
}

}  // namespace
}  // namespace test
