// The my-tools view on the real engine and the sample catalogue, without the rest of the page.
#include <gtest/gtest.h>

#include "catalog/recent_tools.h"
#include "catalog/tool_catalog.h"
#include "core/engine_library.h"
#include "core/suite_registry.h"
#include "install/executor_client.h"
#include "install/install_tracker.h"
#include "install/kitbay_status.h"
#include "install/tool_removal.h"
#include "page/commands/page_command.h"
#include "page/commands/tool_command.h"
#include "page/entry/entry_list.h"
#include "page/my_tools/my_kitbay_ui.h"
#include "page/my_tools/stored_order.h"
#include "page/pages.h"
#include "page/stored_lists.h"
#include "page/tiles/delete_flow.h"
#include "page/tiles/group_policy.h"
#include "page/tiles/tile_title.h"
#include "page/tiles/tools_policy.h"
#include "search/open_tool.h"
#include "support/executor_stand_in.h"
#include "support/fake_services.h"
#include "support/lists_turn.h"
#include "support/registry.h"
#include "support/sent_probe.h"
#include "support/statistics.h"
#include "support/tools_log.h"
#include "support/ui_host.h"
#include "support/ui_input.h"
#include "support/ui_prompt.h"
#include "support/ui_screen.h"
#include "support/wait.h"
#include "toviui/elements.h"

namespace kitbay {
namespace {

using Ids = std::vector<std::wstring>;
using test::PromptControl;

constexpr WORD kTileList = 2144;
constexpr WORD kPlaceholder = 2219;
constexpr WORD kTitle = 2072;
constexpr WORD kProgress = 2076;
constexpr WORD kDeleteButton = 2140;
constexpr WORD kCancelButton = 2220;
constexpr WORD kEditMark = 9031;
constexpr WORD kRecentFlag = 9032;
constexpr WORD kShortcutRow = 2196;
constexpr WORD kShortcut = 2170;
constexpr WORD kFullRowTip = 9038;

// Dereferences the result unchecked, so the catalogue must be loaded and must know the id.
const ToolInfo& Tool(std::wstring_view ids) {
    return *CToolCatalog::Instance().FindTool(ids);
}

void LoadCatalog() {
    // The wait matters: the tests look tools up, or store lists that are judged against this load,
    // directly afterwards.
    CToolCatalog::Instance().Reload();
    CToolCatalog::Instance().WaitForLoad();
}

void Store(CEntryToolStore& store, const Ids& list) {
    // Replaces the whole list in one edit and waits for it without a limit. Edits queue for their
    // turn, so a call made while the test itself keeps that turn in a HeldTurn would not come
    // back.
    store
        .EditInstalled([&](std::vector<ToolEntry>& entries) {
            entries.clear();
            for (const std::wstring& ids : list) {
                entries.push_back(ToolEntry{ids, {}, {}, {}, {}});
            }
        })
        .Wait(INFINITE);
}

// As another program stores it.
void StoreRaw(const wchar_t* value, const Ids& list) {
    // Writes the registry value directly and so goes past the store object, whose copy in memory
    // stays as it was until it is read again. The ids go into the XML unescaped and must not
    // contain markup characters.
    std::wstring xml = L"<Tools>";
    for (const std::wstring& ids : list) {
        xml += L"<Tool Ids=\"" + ids + L"\"/>";
    }
    OpenModuleKey(KeyAccess::Write).WriteString(value, xml + L"</Tools>");
}

// What the next start of the program would read.
Ids StoredIds() {
    // A fresh store reads from the registry, so the result does not depend on what the catalogue's
    // own store or the view holds in memory. Duplicates and ids unknown to the catalogue are
    // included.
    CEntryToolStore store;
    store.Load({}, false);
    Ids ids;
    for (const ToolEntry& entry : store.GetInstalled()) {
        ids.push_back(entry.Ids);
    }
    return ids;
}

void Report(const std::wstring& ids, InstallState state) {
    // Takes the road of a real state message: the tracker gets the record and passes it to its
    // listeners, among them the status map that the fixture registers.
    CInstallTracker::Instance().OnStateMessage(Kitbays::MakeStateRecord(ids, state));
}

// The tiles show one percent less than is reported here: 42 appears as 41% and 100 as 99%.
void ReportProgress(const std::wstring& ids, int percent) {
    CInstallTracker::Instance().OnProgressMessage(Kitbays::MakeProgressRecord(ids, percent));
}

void Broadcast(const std::wstring& ids, StateCode code) {
    // Goes to the listeners of the broadcaster and not through the tracker, so a test can tell the
    // two sources of a state change apart.
    CStateBroadcaster::Instance().Notify(ids, code);
}

// Gives a test a clean registry, a host window with the theme loaded, and a view that exists but
// is not built. Most tests call Open, which loads the catalogue, stores a list and builds the
// view. Those that depend on another order of these steps take them one by one.
class MyToolsFixture : public test::CleanRegistryTest {
protected:
    MyToolsFixture() {
        ModuleState::Instance().SetCommonLibraryDepth(1);
        ModuleState::Instance().SetHost(host_.Host());
        LoadMainThreadClub();
        ComPtr<IUnknown> resources;
        host_.Host()->GetResources(&resources);
        win::Query<IToviResourceRegistry>(resources)->RegisterThemeXml(
            win::Bstr(Locator().GetKitbayThemeXml()).Get());
        services_.hostWindow = host_.Handle();
        // A new tile first shows what the status map holds, so the map has to follow the tracker
        // before a test reports anything.
        CInstallTracker::Instance().AddListener(&CKitbayStatus::Instance());
    }

    ~MyToolsFixture() override {
        // The status map and the tracker belong to the process and outlive the fixture. The empty
        // set exempts no tool, so no state is carried into the next test.
        CKitbayStatus::Instance().ResetAllExcept({});
        CInstallTracker::Instance().RemoveListener(&CKitbayStatus::Instance());
    }

    void Build() {
        // The view creates its elements inside the parent, so the parent is set first. Tests also
        // call this again on a view that is already built.
        view_->SetParent(column_);
        view_->Create(nullptr);
    }

    // The order decides what happens to unknown ids. The list is stored after the load, so an id
    // that the catalogue lacks may be newer than the catalogue and its entry is kept. A test that
    // wants it dropped loads the catalogue once more.
    void Open(const Ids& list) {
        LoadCatalog();
        Store(*CToolCatalog::Instance().GetEntryStore(), list);
        Build();
    }

    test::Element Part(std::wstring_view ids, WORD id) {
        // The tile must exist: the result of the search is used unchecked. A test that expects a
        // tile to be gone asks the view itself.
        return test::FindById(view_->FindTileById(ids)->GetRoot(), id);
    }
    TileState StateOfTile(std::wstring_view ids) {
        return view_->FindTileById(ids)->CurrentState();
    }
    test::Element List() { return test::FindById(column_, kTileList); }
    Ids Titles() { return test::ShownTexts(List()); }

    bool WaitForTileCount(int count) {
        // A removed tile stays among the children while its removal is animated, so the count is
        // polled and not read once.
        return test::WaitFor([&] { return GetChildCount(List()) == count; });
    }

    test::UiHost host_;
    // Follows another program's changes as the module does.
    struct Services : test::FakeServices {
        void OnListsChangedElsewhere() override {
            FakeServices::OnListsChangedElsewhere();
            FollowStoredListsSoon();
        }
    } services_;
    ComPtr<IToviContainer> column_ = host_.AddContainer(1, {0, 0, 790, 508});
    // Declared last and so destroyed first, while the column, the services and the host that it
    // was built on still exist.
    std::unique_ptr<CMyKitbayUI> view_ = std::make_unique<CMyKitbayUI>();
};

using MyToolsView = MyToolsFixture;
using MyToolsViewIsolated = MyToolsFixture;

// A tool that was listed after the catalogue was read may be newer than the catalogue.
TEST_F(MyToolsView, ShowsEachKnownToolOnceAndDropsTheUnknownThatItsCatalogueShouldKnow) {
    // The list is stored between two loads, so the second catalogue should know Gone, and its
    // entry is dropped. Newer is added after that load: it stays stored but gets no tile. The
    // second spelling, usbguard, gets no tile of its own either, yet its entry stays, so two tiles
    // stand against four entries.
    LoadCatalog();
    Store(*CToolCatalog::Instance().GetEntryStore(),
          {L"UsbGuard", L"Gone", L"VirusScan", L"usbguard"});
    LoadCatalog();
    CToolCatalog::Instance()
        .GetEntryStore()
        ->EditInstalled([](std::vector<ToolEntry>& entries) {
            entries.insert(entries.begin(), ToolEntry{L"Newer", {}, {}, {}, {}});
        })
        .Wait(INFINITE);
    Build();
    EXPECT_EQ(Titles(), (Ids{L"U盘卫士", L"木马查杀"}));
    EXPECT_EQ(StoredIds(), (Ids{L"Newer", L"UsbGuard", L"VirusScan", L"usbguard"}));
}

TEST_F(MyToolsViewIsolated, KeepsTheListWithoutACatalogueAndFillsInWhenOneComes) {
    const std::wstring mainFile = test::SuitePath(LR"(Config\kitbays\OstraKitbays.xml)");
    const std::string catalogue = test::ReadBytes(mainFile);
    // With a file that cannot be parsed every id is unknown. The view must show nothing and still
    // leave the stored list alone, or one bad read would wipe it.
    test::WriteBytes(mainFile, "<broken");
    Open({L"UsbGuard", L"VirusScan"});
    view_->OnCatalogLoaded(false);
    EXPECT_EQ(Titles(), Ids{});
    EXPECT_EQ(StoredIds(), (Ids{L"UsbGuard", L"VirusScan"}));

    // The bytes read at the start are put back. The same view, without being built anew, must then
    // fill itself from the list it has kept.
    test::WriteBytes(mainFile, catalogue);
    LoadCatalog();
    view_->OnCatalogLoaded(false);
    EXPECT_EQ(Titles(), (Ids{L"U盘卫士", L"木马查杀"}));
}

TEST_F(MyToolsView, GrowsByARowForTheSeventeenthTileAndShrinksAgain) {
    Open({});
    EXPECT_TRUE(test::IsShown(test::FindById(column_, kPlaceholder)));
    const int twoRows = GetElementHeight(view_->GetRoot());
    const ToolList tools = CToolCatalog::Instance().GetTools();
    for (int i = 0; i < 17; ++i) {
        // Checked before each tile is added, so it covers 0 to 16 tiles: two rows of eight are the
        // least height, and the 17th tile adds a row of 98.
        EXPECT_EQ(GetElementHeight(view_->GetRoot()), twoRows);
        view_->AddTool(*tools[i], TileState::Normal);
    }
    EXPECT_EQ(GetElementHeight(view_->GetRoot()), twoRows + 98);
    EXPECT_FALSE(test::IsShown(test::FindById(column_, kPlaceholder)));
    // A new tile goes to the front. With 17 tiles, the one at index i therefore belongs to
    // tools[16 - i].
    EXPECT_EQ(Titles().front(), tools[16]->Name);

    const auto tiles = test::ChildrenOf(List());
    // Index 7 is the last of the first row and index 16 the first of the third, two rows of 98
    // further down.
    EXPECT_EQ(test::RectOf(tiles[7]).top, test::RectOf(tiles[0]).top);
    EXPECT_EQ(test::RectOf(tiles[16]).top, test::RectOf(tiles[0]).top + 2 * 98);
    EXPECT_TRUE(test::IsInView(tiles[16]));

    // The first of the second row: its neighbour is widened meanwhile.
    const RECT neighbour = test::RectOf(tiles[7]);
    // tools[8] has its tile at index 16 - 8 = 8, the start of the second row.
    view_->RemoveTool(tools[8]->IDS);
    // Read while the animation still runs: the tile before the leaving one is 10 wider. The width
    // has to be back once the leaving tile is gone, which the wait below makes sure of.
    EXPECT_EQ(test::RectOf(tiles[7]).right, neighbour.right + 10);
    ASSERT_TRUE(WaitForTileCount(16));
    EXPECT_EQ(test::RectOf(tiles[7]).right, neighbour.right);
    EXPECT_EQ(GetElementHeight(view_->GetRoot()), twoRows);
}

// Holds the check of the looks for two tests, which differ in the display scale and in the names
// of their screenshots.
class MyToolsLooks : public MyToolsFixture {
protected:
    void ShowEveryState(std::wstring_view screenshot) {
        // The marks listed for a state must be shown and the rest of the five must be hidden. An
        // installing tile shows its percentage in place of the name, a failed one the failure
        // text.
        const struct {
            const wchar_t* ids;
            TileState state;
            const wchar_t* title;
            std::vector<WORD> marks;
        } kLooks[] = {
            {L"VirusScan", TileState::Normal, L"木马查杀", {}},
            {L"TwinFinder", TileState::Installing, L"已安装41%", {kProgress, kCancelButton}},
            {L"UsbGuard", TileState::Manage, L"U盘卫士", {kDeleteButton}},
            {L"WifiCheck", TileState::Failed, L"安装失败", {}},
            {L"DiskMap", TileState::InstallingManage, L"已安装41%", {kProgress, kDeleteButton}},
            {L"PadTest", TileState::FailedManage, L"安装失败", {kDeleteButton}},
            {L"GameBoost", TileState::Edit, L"游戏加速", {kEditMark}},
            {L"StickyNote", TileState::InstallingEdit, L"已安装41%", {kProgress, kEditMark}},
            {L"EyeCare", TileState::FailedEdit, L"安装失败", {kEditMark}},
            {L"ZipTool", TileState::Recent, L"解压缩", {kRecentFlag}},
        };
        Open({});
        test::SaveScreenshot(host_.Handle(), std::wstring(screenshot) + L"_empty");
        for (const auto& look : kLooks) {
            // Reported before the tile is added, so the new tile has to pick up a percentage that
            // came earlier: 42 is reported and 41% must appear at once.
            if (ActivityOf(look.state) == TileActivity::Installing) {
                Report(look.ids, InstallState::Installing);
                ReportProgress(look.ids, 42);
            }
            view_->AddTool(Tool(look.ids), look.state);
            EXPECT_EQ(test::TextOf(Part(look.ids, kTitle)), look.title);
            for (WORD mark : {kProgress, kCancelButton, kDeleteButton, kEditMark, kRecentFlag}) {
                // A mark is listed at most once for a state, so the count is 0 or 1 and compares
                // with the shown flag.
                EXPECT_EQ(test::IsShown(Part(look.ids, mark)), std::ranges::count(look.marks, mark))
                    << "element " << mark << " in state " << static_cast<int>(look.state);
            }
        }
        longName_.IDS = L"Long";
        longName_.Name = L"名字很长很长的一个工具";
        // This tool is not in the catalogue; AddTool works from the ToolInfo it is given. How the
        // long name is fitted in is left to the screenshot, and no expectation covers it.
        view_->AddTool(longName_, TileState::Normal);
        test::Hover(Part(L"UsbGuard", kDeleteButton));
        test::SaveScreenshot(host_.Handle(), screenshot);
    }

    ToolInfo longName_;
};
using MyToolsLooksIsolated = MyToolsLooks;

TEST_F(MyToolsLooks, EachStateShowsItsOwnMarks) {
    ShowEveryState(L"tile_states_100");
}

TEST_F(MyToolsLooksIsolated, EachStateShowsItsOwnMarksAtALargerScale) {
    // The looks are checked only in the run where this returns false.
    if (!test::RerunAtScale(150)) {
        ShowEveryState(L"tile_states_150");
    }
}

// The tile first shows what the status map holds, and then gets the state under the mode once.
TEST_F(MyToolsView, ANewTileTakesItsStateUnderTheModeOverWhatTheStatusMapHolds) {
    using enum TileState;
    // Without an overlay the requested state decides: a stored failure and a request for Normal
    // give Normal. Under an overlay a request for Normal keeps what is stored, so Manage with
    // Failed gives FailedManage. A request for Installing wins over a stored failure or a finished
    // install in either case.
    const struct {
        TileOverlay mode;
        InstallState stored;
        TileState requested, shown;
    } kCases[] = {
        {TileOverlay::None, InstallState::Installed, Normal, Normal},
        {TileOverlay::None, InstallState::Failed, Normal, Normal},
        {TileOverlay::None, InstallState::Failed, Installing, Installing},
        {TileOverlay::Manage, InstallState::Installed, Normal, Manage},
        {TileOverlay::Manage, InstallState::Failed, Normal, FailedManage},
        {TileOverlay::Manage, InstallState::Installing, Normal, InstallingManage},
        {TileOverlay::Manage, InstallState::Failed, Installing, InstallingManage},
        {TileOverlay::Edit, InstallState::Installed, Normal, Edit},
        {TileOverlay::Edit, InstallState::Failed, Normal, FailedEdit},
        {TileOverlay::Edit, InstallState::Installing, Normal, InstallingEdit},
        {TileOverlay::Edit, InstallState::Installed, Installing, InstallingEdit},
    };
    // DiskMap stays in the list throughout, so taking away the tile of a round does not empty the
    // view, which would end the mode.
    Open({L"DiskMap"});
    for (const auto& [mode, stored, requested, shown] : kCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(mode) << " " << static_cast<int>(stored)
                                        << " " << static_cast<int>(requested));
        // The order is part of the case: mode and stored state are in place before the tile is
        // made, so the tile has to combine them itself.
        view_->SetMode(mode);
        Report(L"UsbGuard", stored);
        view_->AddTool(Tool(L"UsbGuard"), requested);
        EXPECT_EQ(StateOfTile(L"UsbGuard"), shown);
        const std::wstring title = test::TextOf(Part(L"UsbGuard", kTitle));
        switch (ActivityOf(shown)) {
        case TileActivity::Idle:
            EXPECT_EQ(title, L"U盘卫士");
            break;
        case TileActivity::Failed:
            EXPECT_EQ(title, L"安装失败");
            break;
        case TileActivity::Installing:
            EXPECT_TRUE(test::IsShown(Part(L"UsbGuard", kProgress)));
            // The tile must also follow later reports under this mode, not just start with the
            // right look.
            ReportProgress(L"UsbGuard", 42);
            EXPECT_EQ(test::TextOf(Part(L"UsbGuard", kTitle)), L"已安装41%");
            break;
        }
        view_->RemoveTool(L"UsbGuard");
        ASSERT_TRUE(WaitForTileCount(1));
        // Gives up whatever the case reported for the tool, so the next round starts from its own
        // stored state.
        Report(L"UsbGuard", InstallState::Cancelled);
    }
    INT_PTR flag = 0;
    win::Query<IToviPropertyBag>(List())->GetInt(ToviProperty::TileListFlag, &flag);
    EXPECT_EQ(flag, 1);
}

// The tool is not on the list at first. The click gives it a tile as well as starting it, and
// neither that tile nor the status map may still hold the failure reported before.
TEST_F(MyToolsView, AToolStartedFromAGroupLeavesAFailureThatIsPastBehind) {
    Open({L"DiskMap"});
    Report(L"UsbGuard", InstallState::Failed);
    const auto policy = std::make_shared<CGroupUIEventPolicy>();
    policy->OnEvent(Tool(L"UsbGuard"), TileEvent::Click);
    EXPECT_EQ(StateOfTile(L"UsbGuard"), TileState::Normal);
    EXPECT_EQ(CKitbayStatus::Instance().GetState(L"UsbGuard"), InstallState::None);
}

// Run apart: a page command makes the process's main page.
TEST_F(MyToolsViewIsolated, EveryRoadThatStartsAToolLeavesAFailureThatIsPastBehind) {
    const std::wstring file = test::SuitePath(LR"(Config\kitbays\UsbGuard.xml)");
    const std::string original = test::ReadBytes(file);
    // Rewrites the tool's catalogue file so that it starts the given program, and loads the
    // catalogue again. Working from the original text lets it be called repeatedly.
    const auto catalogStarts = [&](const std::string& program) {
        const std::string from = R"(AppPath="Tools\UsbGuard.exe" Param="/title=U盘卫士")";
        std::string text = original;
        // If the sample file no longer holds this exact text, find returns npos and replace
        // throws, so the test cannot pass on an unchanged file.
        text.replace(text.find(from), from.size(),
                     R"(AppPath="Tools\)" + program + R"(" Param="/close=Nothing")");
        test::WriteBytes(file, text);
        LoadCatalog();
    };
    const std::pair<const char*, std::function<void()>> kRoads[] = {
        {"tile",
         [&] {
             const auto policy = std::make_shared<CToolsUIEventPolicy>();
             policy->SetOwner(view_->FindTileById(L"UsbGuard"));
             policy->OnEvent(Tool(L"UsbGuard"), TileEvent::Click);
         }},
        {"group",
         [&] {
             std::make_shared<CGroupUIEventPolicy>()->OnEvent(Tool(L"UsbGuard"), TileEvent::Click);
         }},
        {"update without its updater",
         [&] {
             ToolInfo tool = Tool(L"UsbGuard");
             tool.UpdateExe = LR"(Packages\Missing.exe)";
             auto policy = std::make_shared<CToolsUIEventPolicy>();
             policy->SetOwner(view_->FindTileById(L"UsbGuard"));
             policy->UpdateAsync(tool);
             // Gives up the test's own reference. What is left is held by the update under way, so
             // the weak pointer expires when that has ended.
             const std::weak_ptr<CToolsUIEventPolicy> flow = std::exchange(policy, nullptr);
             EXPECT_TRUE(test::WaitFor([&] { return flow.expired(); }));
         }},
        {"search box", [] { OpenTool(L"UsbGuard", std::nullopt); }},
        {"page command", [] { RunToolCommand(CCommandParser::Parse(L"/funname=UsbGuard")); }},
    };
    Open({L"UsbGuard"});
    // Gone.exe cannot be started, so the failure has to stay on those rounds. A start that
    // succeeds clears it, and the tile then shows the tool's name again.
    for (const char* program : {"Gone.exe", "UsbGuard.exe"}) {
        catalogStarts(program);
        const bool starts = program == std::string("UsbGuard.exe");
        for (const auto& [road, takeIt] : kRoads) {
            SCOPED_TRACE(testing::Message() << road << " to " << program);
            // Reported anew for each road, since a road before it may have cleared the failure.
            Report(L"UsbGuard", InstallState::Failed);
            takeIt();
            EXPECT_EQ(CKitbayStatus::Instance().GetState(L"UsbGuard"),
                      starts ? InstallState::None : InstallState::Failed);
            if (starts) {
                EXPECT_EQ(test::TextOf(Part(L"UsbGuard", kTitle)), L"U盘卫士");
            }
        }
    }
    // An update that runs meanwhile goes on, and asking for it again gives the executor nothing.
    const test::ExecutorStandIn executor;
    RunToolCommand(CCommandParser::Parse(L"/funname=UsbGuard /update=1"));
    RunToolCommand(CCommandParser::Parse(L"/funname=UsbGuard"));
    EXPECT_TRUE(test::IsShown(Part(L"UsbGuard", kProgress)));
    RunToolCommand(CCommandParser::Parse(L"/funname=UsbGuard /update=1"));
    // Three commands were given, two of them for an update. One task shows that the second request
    // met the running one, and that the plain start in between did not end it.
    EXPECT_EQ(executor.Tasks(), Ids{L"UsbGuard"});
}

// Takes one tool through its states under each of the three modes. DiskMap stays idle beside it
// and serves as the pattern for an idle tile.
TEST_F(MyToolsView, InstallsAreFollowedUnderEveryOverlay) {
    Open({L"TwinFinder", L"DiskMap"});
    const auto expectIdleLook = [&](TileState idle) {
        EXPECT_EQ(StateOfTile(L"TwinFinder"), idle);
        EXPECT_EQ(test::TextOf(Part(L"TwinFinder", kTitle)), L"重复文件查找");
        EXPECT_FALSE(test::IsShown(Part(L"TwinFinder", kProgress)));
        // Compares the style objects themselves. A title that has its text back but keeps the
        // style of an installing tile would fail here.
        EXPECT_EQ(GetElementStyle(Part(L"TwinFinder", kTitle)).Get(),
                  GetElementStyle(Part(L"DiskMap", kTitle)).Get());
    };
    // The states are written as numbers, so this table also pins the values of the enumeration:
    // Manage goes 3, 6, 7 and Edit 8, 9, 10. Renumbering TileState fails here.
    const struct {
        TileOverlay mode;
        TileState idle, installing, failed;
    } kModes[] = {
        {TileOverlay::None, TileState{1}, TileState{2}, TileState{5}},
        {TileOverlay::Manage, TileState{3}, TileState{6}, TileState{7}},
        {TileOverlay::Edit, TileState{8}, TileState{9}, TileState{10}},
    };
    for (const auto& [mode, idle, installing, failed] : kModes) {
        SCOPED_TRACE(static_cast<int>(mode));
        view_->SetMode(mode);
        Report(L"TwinFinder", InstallState::Installing);
        EXPECT_EQ(StateOfTile(L"TwinFinder"), installing);
        // The executor's end fails the installs still open, except those it names. The name is
        // matched without regard to case, so TwinFinder goes on installing until the call with no
        // exception comes.
        view_->OnExecutorExit(ExecutorEnd::AllBut({L"twinfinder"}));
        EXPECT_EQ(StateOfTile(L"TwinFinder"), installing) << "its end comes apart";
        view_->OnExecutorExit({});
        EXPECT_EQ(StateOfTile(L"TwinFinder"), failed);
        EXPECT_EQ(StateOfTile(L"DiskMap"), idle);
        // ClearFailures spares the tool it names and clears the others: naming TwinFinder leaves
        // its failure, naming DiskMap removes it.
        Broadcast(L"twinfinder", StateCode::ClearFailures);
        EXPECT_EQ(StateOfTile(L"TwinFinder"), failed);
        Broadcast(L"DiskMap", StateCode::ClearFailures);
        expectIdleLook(idle);

        Report(L"TwinFinder", InstallState::Installing);
        // Naming the tool leaves its install running. With an empty id the same code reaches the
        // tile and makes it idle again.
        Broadcast(L"TwinFinder", StateCode::ExecutorEnded);
        EXPECT_EQ(StateOfTile(L"TwinFinder"), installing);
        Broadcast({}, StateCode::ExecutorEnded);
        expectIdleLook(idle);

        Report(L"TwinFinder", InstallState::Installing);
        Broadcast(L"TwinFinder", StateCode::Normal);
        expectIdleLook(idle);

        Report(L"TwinFinder", InstallState::Installing);
        // Even at 100 the title stops at 99%, because the install is over only when its state says
        // so.
        ReportProgress(L"TwinFinder", 100);
        EXPECT_EQ(test::TextOf(Part(L"TwinFinder", kTitle)), L"已安装99%");
        Report(L"TwinFinder", InstallState::Cancelled);
        // A late progress report after the cancel must not bring back the percentage or the bar.
        ReportProgress(L"TwinFinder", 50);
        expectIdleLook(idle);

        // An install that failed under the mode and is then given up keeps the mode's mark.
        Report(L"TwinFinder", InstallState::Installing);
        Report(L"TwinFinder", InstallState::Failed);
        EXPECT_EQ(StateOfTile(L"TwinFinder"), failed);
        Report(L"TwinFinder", InstallState::Cancelled);
        expectIdleLook(idle);
    }
}

// Run apart, with an executor of its own: the install of a tile waits for its listing, and the
// tool's removal, which began meanwhile, has the last word.
TEST_F(MyToolsViewIsolated, AnInstallWhoseListingWaitsIsNotStartedOnceItsToolIsBeingRemoved) {
    Open({L"DiskMap"});
    services_.pageVisible = true;
    const test::ExecutorStandIn executor;
    // Keeps the turn for the stored lists, so the listing of the clicked tool has to wait. Its
    // tile is there at once, but the install may begin only after the listing.
    std::optional<test::HeldTurn> other(std::in_place);
    std::make_shared<CGroupUIEventPolicy>()->OnEvent(Tool(L"TwinFinder"), TileEvent::Click);
    ASSERT_TRUE(view_->FindTileById(L"TwinFinder"));
    // Not installed, so nothing is asked.
    view_->FindTileById(L"TwinFinder")->DeleteTool();
    // Now the waiting changes run. The removal was asked for before the install could start, so
    // the tile must go and no install may follow.
    other.reset();
    EXPECT_TRUE(test::WaitFor([&] { return !view_->FindTileById(L"TwinFinder"); }));
    EXPECT_EQ(StoredIds(), Ids{L"DiskMap"});

    // The same with a removal of another road that ends on its own thread once its list has
    // changed, as an export's does, before this thread gets to the install.
    other.emplace();
    std::make_shared<CGroupUIEventPolicy>()->OnEvent(Tool(L"EyeCare"), TileEvent::Click);
    // Marks the tool as being removed, as a road other than the tile would. The change of the list
    // is queued behind the listing that already waits.
    std::shared_ptr<RemovalUnderWay> removal = RemovalUnderWay::Begin(L"EyeCare");
    CToolCatalog::Instance().GetEntryStore()->ForgetTool(L"EyeCare").Then([removal](bool) {
        removal->End();
    });
    // The callback now holds the last reference, so the removal's end does not depend on this
    // thread.
    removal.reset();
    other.reset();
    EXPECT_TRUE(test::WaitFor([&] { return !view_->FindTileById(L"EyeCare"); }));
    EXPECT_EQ(StoredIds(), Ids{L"DiskMap"});
    for (const wchar_t* ids : {L"TwinFinder", L"EyeCare"}) {
        // Flushed first, so that a task still on its way to the executor would be seen by the
        // checks that follow.
        CExecutorClient::Instance().Flush(ids);
        EXPECT_FALSE(CKitbayStatus::Instance().IsInstalling(ids));
    }
    EXPECT_EQ(executor.Tasks(), Ids{});
}

// A report gives the title its style again only where the title lost it or the theme changed. In
// a process of its own, since it changes a style of the process.
TEST_F(MyToolsViewIsolated, AReportRestylesItsTitleAfterAnotherStyleOrTheme) {
    Open({L"TwinFinder"});
    Report(L"TwinFinder", InstallState::Installing);
    ReportProgress(L"TwinFinder", 29);
    const test::Element title = Part(L"TwinFinder", kTitle);
    const ComPtr<IToviTextStyle> installing = FindTextStyle(kTileInstallingStyle);
    // The same style object, not merely an equal look: the test later changes this object and
    // expects the title to follow.
    ASSERT_TRUE(win::IsSameObject(GetElementStyle(title), installing));

    // Takes the installing style away from the title. The text would go on changing without it, so
    // the next report has to notice the loss.
    SetElementStyle(title, FindTextStyle(kTileNameStyle));
    ReportProgress(L"TwinFinder", 30);
    EXPECT_TRUE(win::IsSameObject(GetElementStyle(title), installing));

    const auto fontHeight = [&] {
        LOGFONTW font{};
        ::GetObjectW(title->GetFont(), sizeof font, &font);
        return font.lfHeight;
    };
    const LONG before = fontHeight();
    // Changes the font inside the same style object. Comparing the objects would find nothing to
    // do, so the title can take up the new font only because the theme name below has changed as
    // well.
    installing->SetFont(win::Bstr(L"微软雅黑").Get(), 20, FALSE, FALSE, FALSE);
    ModuleState::Instance().SetThemeName(L"C:\\Havrel\\Config\\newui\\themes\\dusk");
    // This report must both restyle the title and show its percentage, 31 less one.
    ReportProgress(L"TwinFinder", 31);
    EXPECT_NE(fontHeight(), before);
    EXPECT_EQ(test::TextOf(title), L"已安装30%");
}

TEST_F(MyToolsView, TheModeReachesLaterTilesAndEndsWithHidingOrTheLastTile) {
    Open({L"DiskMap"});
    // Set before the second tile is added: the tile is asked for as Normal and must still come out
    // as Edit.
    view_->SetMode(TileOverlay::Edit);
    view_->AddTool(Tool(L"UsbGuard"), TileState::Normal);
    EXPECT_EQ(StateOfTile(L"UsbGuard"), TileState::Edit);
    // Hiding the view ends the mode, so the tiles are Normal again even before it is shown.
    view_->Show(false);
    EXPECT_EQ(StateOfTile(L"UsbGuard"), TileState::Normal);

    view_->Show(true);
    view_->SetMode(TileOverlay::Manage);
    view_->RemoveTool(L"UsbGuard");
    ASSERT_TRUE(WaitForTileCount(1));
    // Under Manage a click on the tile itself must not delete it; the delete button does.
    test::Click(Part(L"DiskMap", kTitle));
    EXPECT_TRUE(view_->FindTileById(L"DiskMap"));
    test::Click(Part(L"DiskMap", kDeleteButton));
    // With the last tile the mode ends too. Otherwise the next tool added would come up with a
    // delete button.
    ASSERT_TRUE(WaitForTileCount(0));
    EXPECT_EQ(view_->GetMode(), TileOverlay::None);
    EXPECT_TRUE(test::IsShown(test::FindById(column_, kPlaceholder)));
}

// UsbGuard is idle and among the recent tools, so it gets the flag. TwinFinder is recent but
// installing and keeps that state. PadTest is given the flag without being a recent tool, and the
// refresh takes it away.
TEST_F(MyToolsView, OnlyIdleTilesCarryTheRecentFlag) {
    Open({L"UsbGuard", L"TwinFinder", L"PadTest"});
    CRecentTools::Instance().Add(L"UsbGuard");
    CRecentTools::Instance().Add(L"TwinFinder");
    Report(L"TwinFinder", InstallState::Installing);
    view_->AddTool(Tool(L"PadTest"), TileState::Recent);
    view_->RefreshRecentMarks();
    EXPECT_EQ(StateOfTile(L"UsbGuard"), TileState::Recent);
    EXPECT_EQ(StateOfTile(L"TwinFinder"), TileState::Installing);
    EXPECT_EQ(StateOfTile(L"PadTest"), TileState::Normal);
}

TEST_F(MyToolsView, ATileRebuiltDuringItsOwnPromptOutlivesTheClickAndIsThenFreed) {
    // VirusScan is stored twice. It has one tile, but the delete must take both entries, which
    // leaves UsbGuard alone in the list.
    Open({L"VirusScan", L"UsbGuard", L"VirusScan"});
    services_.pageVisible = true;
    view_->SetMode(TileOverlay::Manage);
    const std::weak_ptr<CKitbayItem> clicked = view_->FindTileById(L"VirusScan");

    test::PromptWatcher prompts;
    prompts.OnNext([&](const test::Prompt& prompt) {
        // Runs inside the click on the old tile, whose handler is still waiting for the answer.
        // The view that owned the tile is destroyed here, so the handler must hold the tile itself
        // or it would return into a freed object.
        view_ = std::make_unique<CMyKitbayUI>();
        RemoveAllChildren(column_);
        Build();
        EXPECT_FALSE(clicked.expired());
        prompt.Click(PromptControl::FirstButton);
    });
    test::Click(Part(L"VirusScan", kDeleteButton));

    // Once the click has returned nothing may hold the old tile any longer; a reference left over
    // would leak it.
    EXPECT_TRUE(clicked.expired());
    ASSERT_TRUE(WaitForTileCount(1));
    EXPECT_EQ(StoredIds(), Ids{L"UsbGuard"});
}

// A pick is judged on what the row shows, and stored on what is stored when its turn comes: what
// another program stored meanwhile wins, and the row follows it.
TEST_F(MyToolsView, APickThatWhatIsStoredMakesMootIsNotStoredAndTheRowFollows) {
    StoreRaw(L"EntryTools", {L"VirusScan", L"UsbGuard", L"JunkClean"});
    Open({L"VirusScan", L"UsbGuard", L"JunkClean", L"ZipTool", L"ScreenSnip", L"TaskView"});
    view_->SetMode(TileOverlay::Edit);
    const auto shortcuts = [&] {
        return test::FindAllById(test::FindById(column_, kShortcutRow), kShortcut).size();
    };
    // Reads the pinned entries through a new store, so it sees what is stored and not what the
    // view believes.
    const auto pinned = [] {
        CEntryToolStore store;
        store.Load({}, false);
        Ids ids;
        for (const ToolEntry& entry : store.GetEntries()) {
            ids.push_back(entry.Ids);
        }
        return ids;
    };
    ASSERT_EQ(shortcuts(), 3u);

    // The row was full when the turn came.
    StoreRaw(L"EntryTools", {L"VirusScan", L"UsbGuard", L"JunkClean", L"ZipTool"});
    // The row still shows three shortcuts, so the pick is allowed. By then four are stored, which
    // is a full row, and the pick must neither be added as a fifth nor push one out.
    view_->EditPanel().OnTilePicked(*view_->FindTileById(L"ScreenSnip"));
    EXPECT_EQ(pinned(), (Ids{L"VirusScan", L"UsbGuard", L"JunkClean", L"ZipTool"}));
    const auto row = [&] { return test::ShownTexts(test::FindById(column_, kShortcutRow)); };
    EXPECT_TRUE(test::WaitFor([&] {
        return row() == Ids{L"木马查杀", L"U盘卫士", L"垃圾清理", L"解压缩"};
    }));

    // The tool had left the list.
    StoreRaw(L"EntryTools", {L"VirusScan", L"UsbGuard"});
    // Brings the view back in line with the two entries stored above, so that the next pick starts
    // with room in the row and can fail only for the other reason.
    CToolCatalog::Instance().GetEntryStore()->Refresh();
    view_->MatchStore();
    ASSERT_EQ(shortcuts(), 2u);
    // TaskView is missing here, while the view still has its tile. Pinning it would leave a
    // shortcut to a tool that is not on the list.
    StoreRaw(L"InstalledTools", {L"VirusScan", L"UsbGuard", L"JunkClean", L"ZipTool"});
    view_->EditPanel().OnTilePicked(*view_->FindTileById(L"TaskView"));
    EXPECT_EQ(pinned(), (Ids{L"VirusScan", L"UsbGuard"}));
    // The picked tile goes with its tool.
    EXPECT_TRUE(test::WaitFor([&] { return !view_->FindTileById(L"TaskView"); }));
    EXPECT_TRUE(test::WaitFor([&] { return shortcuts() == 2u; }));
}

TEST_F(MyToolsView, ATileOnItsWayOutIsFreedAndDoesNotStandInForItsSuccessor) {
    Open({L"VirusScan", L"UsbGuard"});
    std::weak_ptr<CKitbayItem> leaving = view_->FindTileById(L"UsbGuard");
    // Takes the tile out of the view only. The stored entry stays, which is why the rebuild at the
    // end shows the tool again.
    view_->RemoveTool(L"UsbGuard");
    // Stored as a start from elsewhere stores it, so that the view's following leaves it first.
    Store(*CToolCatalog::Instance().GetEntryStore(), {L"UsbGuard", L"VirusScan"});
    // The leaving tile has the same id and is still there. AddTool must make a new tile and not
    // take the old one for it.
    view_->AddTool(Tool(L"UsbGuard"), TileState::Normal);
    EXPECT_FALSE(leaving.expired());
    // For a while there are three children: the new tile, VirusScan and the leaving one. Two are
    // left when the animation has ended, and the old tile must then be free.
    ASSERT_TRUE(WaitForTileCount(2));
    EXPECT_TRUE(leaving.expired());
    EXPECT_EQ(Titles(), (Ids{L"U盘卫士", L"木马查杀"}));

    leaving = view_->FindTileById(L"UsbGuard");
    view_->RemoveTool(L"UsbGuard");
    // Rebuilding in the middle of the animation must free the leaving tile at once and leave one
    // list element in the column, not two.
    Build();
    EXPECT_TRUE(leaving.expired());
    EXPECT_EQ(test::FindAllById(column_, kTileList).size(), 1u);
    EXPECT_EQ(Titles(), (Ids{L"U盘卫士", L"木马查杀"}));
}

// The shortcuts follow the same rule: a catalogue that is older than a tool keeps its entry.
TEST_F(MyToolsView, TheShortcutsKeepOnlyTheUnknownToolsThatMayBeNewerThanTheCatalogue) {
    LoadCatalog();
    CEntryToolStore& store = *CToolCatalog::Instance().GetEntryStore();
    const auto pin = [&](const Ids& list) {
        store
            .EditEntries([&](std::vector<ToolEntry>& entries) {
                entries.clear();
                for (const std::wstring& ids : list) {
                    entries.push_back(ToolEntry{ids, {}, {}, {}, {}});
                }
            })
            .Wait(INFINITE);
    };
    const auto pinned = [&] {
        Ids ids;
        for (const ToolEntry& entry : store.GetEntries()) {
            ids.push_back(entry.Ids);
        }
        return ids;
    };
    // Gone is listed before the second load and Newer after it. That order, not the name, makes
    // the catalogue's silence count against Gone.
    Store(store, {L"UsbGuard", L"Gone"});
    LoadCatalog();
    Store(store, {L"Newer", L"UsbGuard", L"Gone"});
    pin({L"Newer", L"UsbGuard", L"Gone"});
    PruneEntryTools();
    EXPECT_EQ(pinned(), (Ids{L"Newer", L"UsbGuard"}));
    pin({L"Gone", L"Newer", L"UsbGuard"});
    // An edit that changes nothing still prunes: Gone leaves the entries again, and the order of
    // the others stays.
    EditEntryTools([](std::vector<ToolEntry>&) {});
    EXPECT_EQ(pinned(), (Ids{L"Newer", L"UsbGuard"}));
}

// The rebuild's change waits in line for a turn that another program keeps, and the view shows it
// meanwhile.
TEST_F(MyToolsView, ARebuildDoesNotWaitForATurnThatAnotherProgramKeeps) {
    Open({L"UsbGuard", L"Gone"});
    // Now the catalogue was read after the unknown tool was listed, and the rebuild drops it.
    LoadCatalog();
    std::optional<test::HeldTurn> other(std::in_place);
    // The view drops the unknown tool at once, while the stored list still holds both. If the
    // rebuild waited for its change to be stored, this call would hang, because the turn is
    // released further down by this same thread.
    view_->Reload();
    EXPECT_EQ(Titles(), Ids{L"U盘卫士"});
    EXPECT_EQ(StoredIds(), (Ids{L"UsbGuard", L"Gone"}));
    other.reset();
    EXPECT_TRUE(test::WaitFor([] { return StoredIds() == Ids{L"UsbGuard"}; }));
    EXPECT_EQ(Titles(), Ids{L"U盘卫士"});
}

// As through the exports, a tool that cannot join the user's list is not installed.
TEST_F(MyToolsView, AnInstallThatCannotListItsToolStartsNothingAndSaysSo) {
    // Three roads to an install: a tile of a section, the search box and a page command. The
    // command is used again at the end by its index, so its place in the array matters.
    const std::function<void()> installs[] = {
        [] {
            std::make_shared<CGroupUIEventPolicy>()->OnEvent(Tool(L"TwinFinder"), TileEvent::Click);
        },
        [] { OpenTool(L"TwinFinder"); },
        [] { RunToolCommand(CCommandParser::Parse(L"/funname=TwinFinder")); },
    };
    Open({L"DiskMap"});
    services_.pageVisible = true;
    ASSERT_FALSE(Tool(L"TwinFinder").IsInstalled());
    for (size_t road = 0; road < std::size(installs); ++road) {
        test::PromptWatcher prompts;
        prompts.OnNext([&](const test::Prompt& prompt) {
            test::SaveScreenshot(prompt.window, L"install_not_listed_prompt");
            prompt.Click(PromptControl::FirstButton);
        });
        {
            // While this lives, changes to the stored lists are refused. It ends before the checks
            // below, so they read the lists under normal conditions.
            const test::RefusedTurn refused;
            installs[road]();
            ASSERT_TRUE(prompts.WaitUntilAnswered()) << road;
        }
        EXPECT_EQ(prompts.Texts(), Ids{L"重复文件查找安装过程中出现问题，请重试！"}) << road;
        // The tile may have been shown before the refusal came back, so its going is waited for.
        EXPECT_TRUE(test::WaitFor([&] { return !view_->FindTileById(L"TwinFinder"); })) << road;
        EXPECT_FALSE(CKitbayStatus::Instance().IsInstalling(L"TwinFinder")) << road;
        EXPECT_EQ(StoredIds(), Ids{L"DiskMap"}) << road;
    }
    // A command says so also to a page that is not shown yet.
    services_.pageVisible = false;
    test::PromptWatcher prompts;
    prompts.Answer(PromptControl::FirstButton);
    {
        const test::RefusedTurn refused;
        // Only the page command is tried with a hidden page.
        installs[2]();
        ASSERT_TRUE(prompts.WaitUntilAnswered());
    }
    EXPECT_EQ(prompts.Texts(), Ids{L"重复文件查找安装过程中出现问题，请重试！"});
}

// Nothing of these tools is on the machine, so their list waits for its turn as long as another
// program keeps it, on a worker: the tile says meanwhile that it is on its way out, also in a view
// built anew, and refuses a second delete. One whose list cannot change at all stays, and the user
// hears so.
TEST_F(MyToolsView, ADeletedToolLeavesTheViewOnlyWithItsStoredEntry) {
    Open({L"TwinFinder", L"StickyNote", L"DiskMap"});
    services_.pageVisible = true;
    ASSERT_FALSE(Tool(L"TwinFinder").IsInstalled() || Tool(L"StickyNote").IsInstalled());
    const std::shared_ptr<CKitbayItem> tile = view_->FindTileById(L"TwinFinder");
    tile->DeleteTool();
    EXPECT_TRUE(WaitForTileCount(2));
    EXPECT_FALSE(view_->FindTileById(L"TwinFinder"));
    // The test still holds the tile after it has left the view, and the tile must have dropped its
    // deleting state.
    EXPECT_FALSE(tile->IsDeleting());
    EXPECT_EQ(StoredIds(), (Ids{L"StickyNote", L"DiskMap"}));

    const std::wstring sticky = Tool(L"StickyNote").Name;
    const std::wstring diskMap = Tool(L"DiskMap").Name;
    {
        test::PromptWatcher prompts;
        prompts.Answer(PromptControl::FirstButton);
        // Keeps the list from changing, so that the state in between lasts long enough to be
        // looked at.
        std::optional<test::HeldTurn> other(std::in_place);
        view_->FindTileById(L"StickyNote")->DeleteTool();
        EXPECT_TRUE(test::WaitFor([&] { return Titles() == Ids{L"正在删除…", diskMap}; }));
        // Builds the tiles anew. The fact that a delete is under way therefore has to be kept
        // outside the tile that was asked for it.
        view_->Reload();
        EXPECT_EQ(Titles(), (Ids{L"正在删除…", diskMap}));
        EXPECT_TRUE(view_->FindTileById(L"StickyNote")->IsDeleting());
        // The second delete must be turned away with a message and leave the first one waiting,
        // with both entries still stored.
        view_->FindTileById(L"StickyNote")->DeleteTool();
        ASSERT_TRUE(prompts.WaitUntilAnswered());
        EXPECT_EQ(prompts.Texts(), Ids{sticky + L"正在删除，请稍后再试！"});
        EXPECT_EQ(StoredIds(), (Ids{L"StickyNote", L"DiskMap"}));
        other.reset();
        EXPECT_TRUE(WaitForTileCount(1));
        EXPECT_EQ(StoredIds(), Ids{L"DiskMap"});
    }

    // The part above removed StickyNote, so it is listed again for the refused delete.
    Store(*CToolCatalog::Instance().GetEntryStore(), {L"StickyNote", L"DiskMap"});
    view_->Reload();
    test::PromptWatcher prompts;
    prompts.Answer(PromptControl::FirstButton);
    {
        const test::RefusedTurn refused;
        view_->FindTileById(L"StickyNote")->DeleteTool();
        ASSERT_TRUE(prompts.WaitUntilAnswered());
    }
    EXPECT_EQ(prompts.Texts(), Ids{L"很遗憾，" + sticky + L"删除失败！"});
    ASSERT_TRUE(view_->FindTileById(L"StickyNote"));
    // After the refusal the tile has to be usable again, with its own name instead of the deleting
    // text.
    EXPECT_FALSE(view_->FindTileById(L"StickyNote")->IsDeleting());
    EXPECT_EQ(Titles(), (Ids{sticky, diskMap}));
    EXPECT_EQ(StoredIds(), (Ids{L"StickyNote", L"DiskMap"}));
}

// A tile built while the question is up shows the delete that follows, as the one asked does.
TEST_F(MyToolsView, ATileBuiltWhileTheDeleteIsAskedShowsItOnceConfirmed) {
    Open({L"VirusScan", L"DiskMap"});
    services_.pageVisible = true;
    // Holds the removal back after the answer; otherwise the tile could be gone before its
    // deleting text was seen.
    std::optional<test::HeldTurn> other(std::in_place);
    test::PromptWatcher prompts;
    prompts.OnNext([&](const test::Prompt& prompt) {
        // Replaces the tile that asked the question while the question is still open. The
        // confirmed delete then has to show on the new tile.
        view_->Reload();
        prompt.Click(PromptControl::FirstButton);
    });
    view_->FindTileById(L"VirusScan")->DeleteTool();
    ASSERT_TRUE(prompts.WaitUntilAnswered());
    EXPECT_TRUE(test::WaitFor([&] {
        return Titles() == Ids{L"正在删除…", Tool(L"DiskMap").Name};
    }));
    other.reset();
    EXPECT_TRUE(WaitForTileCount(1));
}

// A removal that another road began while the question was up is the only one.
TEST_F(MyToolsView, ADeleteConfirmedWhileAnotherRoadRemovesTheToolLeavesItToThatOne) {
    Open({L"VirusScan", L"DiskMap"});
    services_.pageVisible = true;
    std::shared_ptr<RemovalUnderWay> other;
    test::PromptWatcher prompts;
    prompts.OnNext([&](const test::Prompt& prompt) {
        // The other removal begins after the question came up and before it is answered, so the
        // check made before asking could not have seen it. It has to be repeated after the answer.
        other = RemovalUnderWay::Begin(L"VirusScan");
        prompt.Click(PromptControl::FirstButton);
    });
    // The first answer confirms the question, this one closes the notice that follows.
    prompts.Answer(PromptControl::FirstButton);
    view_->FindTileById(L"VirusScan")->DeleteTool();
    ASSERT_TRUE(prompts.WaitUntilAnswered());
    EXPECT_EQ(prompts.Texts().back(), Tool(L"VirusScan").Name + L"正在删除，请稍后再试！");
    ASSERT_TRUE(other);
    // This removal ends without touching the list. Both entries are still stored, which shows that
    // the confirmed delete did nothing of its own.
    other->End();
    EXPECT_EQ(StoredIds(), (Ids{L"VirusScan", L"DiskMap"}));
}

// Another road that waits for a removal by page command, on a thread that the UI thread may be
// waiting for, hears its outcome once its list has changed.
TEST_F(MyToolsView, ARemovalByCommandTellsItsOutcomeToARoadThatWaitsForIt) {
    Open({L"UsbGuard", L"DiskMap"});
    // Keeps the removal from finishing until the probe has been served, so the wait below really
    // has to wait.
    std::optional<test::HeldTurn> other(std::in_place);
    HandlePageCommand(L"/rmtool=UsbGuard");
    bool served = false;
    const test::SentProbe probe([&] { served = true; });
    // The sender needs this thread to serve its probe, and releases the lists only afterwards. If
    // AwaitRemoval blocked without serving sent messages, the probe would run into its ten
    // seconds.
    std::thread sender([&] {
        // Served inside the wait below.
        probe.Send(10'000);
        other.reset();
    });
    // Called on the thread that serves the view. The limit is well above that of the probe, so a
    // probe that is not served shows up in the flag and does not end the wait.
    const std::optional<Removal> outcome = AwaitRemoval(L"UsbGuard", 30'000);
    sender.join();
    EXPECT_TRUE(served);
    EXPECT_EQ(outcome, std::optional(Removal::Done));
    EXPECT_TRUE(WaitForTileCount(1));
}

// While a tool is being taken off, every road that would start, install or update it says why it
// does not, and nothing is started, installed or listed.
TEST_F(MyToolsView, EveryRoadThatActsOnAToolMeetsItsRemovalUnderWay) {
    Open({L"UsbGuard", L"DiskMap"});
    services_.pageVisible = true;
    const std::string started = test::ReadToolsLog();
    // Five roads that lead to a start, an install or an update. Each has to ask about a removal
    // before it does anything else.
    const std::pair<const char*, std::function<void(const ToolInfo&)>> kRoads[] = {
        {"tile",
         [](const ToolInfo& tool) {
             std::make_shared<CToolsUIEventPolicy>()->OnEvent(tool, TileEvent::Click);
         }},
        {"section tile",
         [](const ToolInfo& tool) {
             std::make_shared<CGroupUIEventPolicy>()->OnEvent(tool, TileEvent::Click);
         }},
        {"update",
         [](const ToolInfo& tool) { std::make_shared<CToolsUIEventPolicy>()->UpdateAsync(tool); }},
        {"search", [](const ToolInfo& tool) { OpenTool(tool.IDS, std::nullopt); }},
        {"page command",
         [](const ToolInfo& tool) {
             RunToolCommand(CCommandParser::Parse(L"/funname=" + tool.IDS));
         }},
    };
    // UsbGuard is on the list and would be started; TwinFinder is not and would be installed.
    // Together they cover both things a click can lead to.
    for (const wchar_t* ids : {L"UsbGuard", L"TwinFinder"}) {
        const ToolInfo& tool = Tool(ids);
        // Lives for one round of the outer loop, so each tool is being removed during its own
        // round.
        const auto removal = RemovalUnderWay::Begin(tool.IDS);
        ASSERT_TRUE(removal);
        for (const auto& [road, take] : kRoads) {
            test::PromptWatcher prompts;
            prompts.Answer(PromptControl::FirstButton);
            take(tool);
            ASSERT_TRUE(prompts.WaitUntilAnswered()) << road;
            EXPECT_EQ(prompts.Texts(), Ids{tool.Name + L"正在删除，请稍后再试！"}) << road;
        }
        // An install would have been marked at once.
        EXPECT_FALSE(CKitbayStatus::Instance().IsInstalling(tool.IDS));
    }
    // The log is compared with its state before the roads were taken, so a tool started by one of
    // them would show here.
    EXPECT_EQ(test::ReadToolsLog(), started);
    EXPECT_EQ(StoredIds(), (Ids{L"UsbGuard", L"DiskMap"}));
}

TEST_F(MyToolsView, ARemovalThatCannotBeAnimatedHappensAtOnce) {
    Open({L"VirusScan", L"UsbGuard"});
    const std::weak_ptr<CKitbayItem> tile = view_->FindTileById(L"VirusScan");
    // Without a dispatcher the removal cannot be animated. The tile must then leave within the
    // call, so the checks below do not wait. The id is given in lower case on purpose, since ids
    // match in any case.
    ModuleState::Instance().SetDispatcher(nullptr);
    view_->RemoveTool(L"virusscan");
    EXPECT_EQ(Titles(), Ids{L"U盘卫士"});
    EXPECT_TRUE(tile.expired());
}

TEST_F(MyToolsView, ADestroyedViewHearsNothingAndLeavesNoDragBehind) {
    Open({L"VirusScan", L"UsbGuard"});
    // Kept for its address alone: after the view is destroyed it is compared, not used.
    IKitbayAsyncNotify* const listener = view_.get();
    // Leaves the mouse button down, so the view is destroyed in the middle of a drag. The busy
    // flag belongs to the module, and the view has to give it back as it goes.
    test::DragWithoutDrop(Part(L"VirusScan", kTitle),
                          test::ScreenPointOf(Part(L"UsbGuard", kTitle)));
    EXPECT_TRUE(ModuleState::Instance().IsBusy());
    view_.reset();
    test::ReleaseMouse();
    EXPECT_FALSE(ModuleState::Instance().IsBusy());
    EXPECT_FALSE(CInstallTracker::Instance().HasListener(listener));
    EXPECT_EQ(FindMyToolsView(), nullptr);
}

TEST_F(MyToolsView, AnUpdateWhoseUpdaterIsMissingStartsTheToolEvenAfterItsTileHasGone) {
    Open({L"ZipTool"});
    ToolInfo tool = Tool(L"ZipTool");
    tool.UpdateExe = LR"(Packages\Missing.exe)";
    tool.Param = L"/close=Nothing";
    const std::wstring log = test::SuitePath(LR"(Logs\tools.log)");
    // Emptied first, so that what is read at the end comes from this start.
    test::WriteBytes(log, "");

    const std::weak_ptr<CKitbayItem> tile = view_->FindTileById(L"ZipTool");
    auto policy = std::make_shared<CToolsUIEventPolicy>();
    // The policy gets the tile as a weak pointer, so it does not keep the tile alive when the view
    // is rebuilt.
    policy->SetOwner(tile);
    policy->UpdateAsync(tool);
    EXPECT_EQ(StateOfTile(L"ZipTool"), TileState::Installing);
    const std::weak_ptr<CToolsUIEventPolicy> flow = std::exchange(policy, nullptr);
    // The rebuild frees the tile while the update is still under way. The flow must get on without
    // its owner and fall back to starting the tool.
    view_->Reload();
    EXPECT_TRUE(tile.expired());

    // Waits for both ends: the flow has let go of its policy, and the started program has written
    // its line.
    EXPECT_TRUE(test::WaitFor([&] { return flow.expired() && !test::ReadBytes(log).empty(); }));
    EXPECT_EQ(test::ReadBytes(log), "ZipTool.exe /close=Nothing\n");
}

TEST_F(MyToolsView, AClickThatStartsNothingIsNeitherReportedNorAnnouncedAsAStart) {
    Open({L"ZipTool"});
    struct : IStateNotify {
        void OnStateNotify(const std::wstring& ids, StateCode code) override {
            if (code == StateCode::Normal) {
                announced.push_back(ids);
            }
        }
        Ids announced;
    } listener;
    // The listener is a local object, so it is taken off again before the test ends.
    CStateBroadcaster::Instance().AddListener(&listener);
    test::ClearStatistics();

    ToolInfo present = Tool(L"ZipTool");
    present.UpdateType = 0;
    present.Param = L"/close=Nothing";
    ToolInfo gone = present;
    gone.AppPath = LR"(Tools\Gone.exe)";
    // Two tools under two policies make four clicks. The two on Gone.exe start nothing, so exactly
    // two announcements and two reports are left.
    for (const ToolInfo* tool : {&gone, &present}) {
        const std::shared_ptr<CToolsUIEventPolicy> policies[] = {
            std::make_shared<CToolsUIEventPolicy>(), std::make_shared<CGroupUIEventPolicy>()};
        for (const auto& policy : policies) {
            policy->SetOwner(view_->FindTileById(L"ZipTool"));
            policy->OnEvent(*tool, TileEvent::Click);
        }
    }
    CStateBroadcaster::Instance().RemoveListener(&listener);
    EXPECT_EQ(listener.announced, (Ids{L"ZipTool", L"ZipTool"}));
    EXPECT_EQ(test::ReadStatisticsWithoutVersion(), Ids(2, L"a=function&b=ZipTool&d=run&g=Kitbay"));
}

TEST_F(MyToolsView, ADragMovesTheDraggedToolsEntryWhereverItIsStored) {
    // Tiles and entries do not line up: VirusScan has two entries but one tile, and ZipTool has a
    // tile but no entry. The drop position among the tiles therefore cannot be used as an index
    // into the stored list.
    Open({L"VirusScan", L"VirusScan", L"UsbGuard", L"GameBoost"});
    view_->AddTool(Tool(L"ZipTool"), TileState::Normal);  // A tile without an entry.
    test::Drag(Part(L"GameBoost", kTitle), Part(L"UsbGuard", kTitle));
    EXPECT_EQ(Titles(), (Ids{L"解压缩", L"木马查杀", L"游戏加速", L"U盘卫士"}));
    EXPECT_EQ(StoredIds(), (Ids{L"VirusScan", L"VirusScan", L"GameBoost", L"UsbGuard"}));
    EXPECT_FALSE(ModuleState::Instance().IsBusy());
}

// The moved entries go in front of the earliest stored entry of any follower. With B, C, A and the
// followers C and B, that is B, which gives A, B, C. Without followers they go to the end.
// Followers that are not stored are skipped, and A and a move together in their order. If the tool
// has no entry, nothing changes.
TEST_F(MyToolsView, StoredEntriesFollowTheTilesAroundThem) {
    const struct {
        Ids stored, followers, expected;
    } kMovesOfA[] = {
        {{L"A", L"B", L"C"}, {L"C"}, {L"B", L"A", L"C"}},
        {{L"A", L"B", L"C"}, {}, {L"B", L"C", L"A"}},
        {{L"B", L"C", L"A"}, {L"C", L"B"}, {L"A", L"B", L"C"}},
        {{L"B", L"A", L"C"}, {L"C"}, {L"B", L"A", L"C"}},
        {{L"A", L"a", L"B", L"C"}, {L"C"}, {L"B", L"A", L"a", L"C"}},
        {{L"B", L"C", L"A"}, {L"Unlisted", L"C"}, {L"B", L"A", L"C"}},
        {{L"B", L"C"}, {L"C"}, {L"B", L"C"}},
    };
    for (const auto& [stored, followers, expected] : kMovesOfA) {
        std::vector<ToolEntry> entries;
        for (const std::wstring& ids : stored) {
            entries.push_back(ToolEntry{ids, {}, {}, {}, {}});
        }
        MoveInstalledBefore(entries, L"A", followers);
        Ids moved;
        for (const ToolEntry& entry : entries) {
            moved.push_back(entry.Ids);
        }
        EXPECT_EQ(moved, expected);
    }
}

}  // namespace
}  // namespace kitbay
