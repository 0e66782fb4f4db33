// The user's lists, as the host and the suite's other programs change them side by side.
#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

#include <gmock/gmock.h>
#include <kitbay/exports.h>

#include "other_program.h"
#include "page_fixture.h"
#include "support/host_process.h"
#include "support/lists_turn.h"
#include "support/tools_log.h"
#include "support/ui_input.h"
#include "support/ui_screen.h"
#include "support/wait.h"
#include "win/process.h"
#include "win/strings.h"

namespace test {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;
using Ids = std::vector<std::wstring>;

constexpr POINT kMyToolsTab{65, 419};
// The first two tiles of my tools, once the page shows them.
constexpr POINT kFirstOfMyTools{200, 290};
constexpr POINT kSecondOfMyTools{284, 290};

constexpr WORD kShortcutRow = 2196;
constexpr WORD kShortcut = 2170;
constexpr WORD kTileDelete = 2140;
constexpr WORD kEditMark = 9031;
constexpr WORD kRecentMark = 9032;
constexpr WORD kEditSwitch = 3248;
constexpr WORD kManageSwitch = 3249;
constexpr WORD kStripTiles = 8022;
constexpr WORD kFullRowTip = 9038;

class SharedLists : public PageTest {
protected:
    SharedLists() {
        PlaceCaller();
        SetSetupSwitches(L"TwinFinder", "/time=0");
    }

    // Programs that are started apart and then called at the same moment.
    class Together {
    public:
        explicit Together(const std::vector<std::wstring>& lines)
            : name_(win::Format(L"KitbayTestCallers%d.%d", static_cast<long long>(::GetTickCount()),
                                static_cast<long long>(++count_))),
              ready_(::CreateSemaphoreW(nullptr, 0, 100, (name_ + L".ready").c_str())),
              go_(::CreateEventW(nullptr, TRUE, FALSE, name_.c_str())) {
            for (const std::wstring& line : lines) {
                callers_.push_back(StartCaller(line + L" " + name_));
            }
            for (size_t waiting = 0; waiting < callers_.size(); ++waiting) {
                EXPECT_EQ(::WaitForSingleObject(ready_.get(), 90'000), WAIT_OBJECT_0);
            }
        }

        void Go() const { ::SetEvent(go_.get()); }
        bool AnyHasEnded() const {
            return std::ranges::any_of(callers_,
                                       [](const auto& caller) { return win::WaitFor(caller, 0); });
        }
        std::vector<int> Answers() const {
            std::vector<int> answers;
            for (const win::UniqueHandle& caller : callers_) {
                answers.push_back(ExitCodeOf(caller));
            }
            return answers;
        }

    private:
        static inline int count_ = 0;
        std::wstring name_;
        win::UniqueHandle ready_;
        win::UniqueHandle go_;
        std::vector<win::UniqueHandle> callers_;
    };

    // Starts one program for each line, lets them call at the same moment, and waits for them.
    static void CallTogether(const std::vector<std::wstring>& lines) {
        const Together callers(lines);
        callers.Go();
        for (const int answer : callers.Answers()) {
            EXPECT_EQ(answer, 1);
        }
    }

    // As the host's home page holds it, in the corner that the my-tools view leaves empty.
    void BuildStrip() {
        strip_ = Host().AddContainer(Kitbays::kEntryPlaceLarge, {380, 424, 900, 508});
        auto* getEntry = win::FindExport<decltype(GetKitbayEntry)>(Library(), "GetKitbayEntry");
        getEntry(Host().Host(), strip_.Get(), &Host());
    }
    Ids StripTexts() const { return ShownTexts(FindById(strip_, kStripTiles)); }
    size_t Shortcuts() const { return FindAllById(Find(kShortcutRow), kShortcut).size(); }

    // As a second start of the host hands it over, while the page waits for its messages.
    void Command(const wchar_t* line) {
        EXPECT_TRUE(Page().OnPageCommand(line, 0, 0));
        PumpMessages();
    }

    Element strip_;

    // The host on a fresh registry, with its twelve tools stored and my tools shown.
    static void OpenMyTools(const HostProcess& host) {
        ASSERT_TRUE(host.WaitForTab(HostProcess::kCatalogueTab));
        ASSERT_TRUE(WaitFor([] { return StoredList().size() == 12; }));
        ClickIn(host.Window(), kMyToolsTab);
        ASSERT_TRUE(WaitFor([] { return WasReported(L"a=kitbay&b=kitbay_mytool"); }));
    }
};

TEST_F(SharedLists, ProgramsThatAddToolsTogetherKeepEachOthersTools) {
    const std::vector<std::wstring> base = {L"ZipTool", L"JunkClean"};
    const std::vector<std::wstring> tools = {
        L"Calculator", L"StickyNote", L"DiskMap",   L"ColorPick",   L"EyeCare",    L"FileLock",
        L"LanView",    L"MenuEdit",   L"PadTest",   L"PasswordBox", L"PowerTimer", L"Sandbox",
        L"SpeedTest",  L"WifiCheck",  L"DnsPicker", L"ClipHistory"};
    constexpr size_t kTogether = 8;
    for (size_t first = 0; first < tools.size(); first += kTogether) {
        StoreList(base);
        const std::vector<std::wstring> added(tools.begin() + first,
                                              tools.begin() + first + kTogether);
        std::vector<std::wstring> lines;
        for (const std::wstring& ids : added) {
            lines.push_back(L"list " + ids);
        }
        CallTogether(lines);
        EXPECT_THAT(StoredList(), IsSupersetOf(added));
        EXPECT_THAT(StoredList(), IsSupersetOf(base));
        EXPECT_EQ(StoredList().size(), base.size() + added.size());
    }
}

// Another program that hangs in its turn holds the others up, and loses nothing of theirs.
TEST_F(SharedLists, ACallThatCannotHaveItsTurnAnswers0AndChangesNothing) {
    using Ids = std::vector<std::wstring>;
    StoreList({L"ZipTool", L"JunkClean"});
    {
        const Together stalled({L"hold TwinFinder"});
        EXPECT_EQ(Call(L"list StickyNote"), 0);
        EXPECT_EQ(StoredList(), (Ids{L"ZipTool", L"JunkClean"}));
        stalled.Go();
        EXPECT_EQ(stalled.Answers(), std::vector{1});
    }
    EXPECT_EQ(StoredList(), (Ids{L"TwinFinder", L"ZipTool", L"JunkClean"}));
    EXPECT_EQ(Call(L"list StickyNote"), 1);
    EXPECT_EQ(StoredList().at(0), L"StickyNote");
}

TEST_F(SharedLists, ProgramsThatAddToolsBesideOneThatHangsInItsTurnLoseNothing) {
    const std::vector<std::wstring> base = {L"ZipTool", L"JunkClean"};
    const std::vector<std::wstring> tools = {L"Calculator", L"StickyNote", L"DiskMap", L"ColorPick",
                                             L"EyeCare",    L"FileLock",   L"LanView", L"MenuEdit"};
    StoreList(base);
    const Together stalled({L"hold TwinFinder"});
    std::vector<std::wstring> lines;
    for (const std::wstring& ids : tools) {
        lines.push_back(L"list " + ids);
    }
    const Together adders(lines);
    adders.Go();
    // One has given up by then, and the others wait for the turn that is now let go.
    ASSERT_TRUE(WaitFor([&] { return adders.AnyHasEnded(); }, std::chrono::seconds(90)));
    stalled.Go();
    EXPECT_EQ(stalled.Answers(), std::vector{1});
    const std::vector<int> answers = adders.Answers();

    const std::vector<std::wstring> stored = StoredList();
    EXPECT_THAT(stored, IsSupersetOf(base));
    EXPECT_THAT(stored, Contains(L"TwinFinder"));
    size_t listed = 0;
    for (size_t index = 0; index < tools.size(); ++index) {
        EXPECT_EQ(std::ranges::count(stored, tools[index]), answers[index]) << tools[index];
        listed += answers[index] == 1;
    }
    EXPECT_LT(listed, tools.size());
    EXPECT_EQ(stored.size(), base.size() + 1 + listed);
}

TEST_F(SharedLists, TheHostWritesNoRemovedToolBackWhenATileIsDragged) {
    StoreList({L"NetDoctor", L"ZipTool"}, L"EntryTools");
    const HostProcess host;
    OpenMyTools(host);
    ASSERT_THAT(StoredList(L"EntryTools"), Contains(L"NetDoctor"));
    ASSERT_EQ(Call(L"uninstallex NetDoctor"), 1);
    ASSERT_THAT(StoredList(), Not(Contains(L"NetDoctor")));
    const std::vector<std::wstring> before = StoredList();

    // On a busy machine a drag is now and then lost on its way to the host, which changes nothing.
    for (int tries = 0; tries < 3 && StoredList() == before; ++tries) {
        DragIn(host.Window(), kFirstOfMyTools, kSecondOfMyTools);
        std::ignore = WaitFor([&] { return StoredList() != before; }, std::chrono::seconds(5));
    }
    std::vector<std::wstring> expected = before;
    std::swap(expected[0], expected[1]);
    EXPECT_EQ(StoredList(), expected);
    EXPECT_THAT(StoredList(L"EntryTools"), Not(Contains(L"NetDoctor")));
}

TEST_F(SharedLists, AnInstallThatTheHostTakesOverIsStoredAfterAnotherProgramsRemoval) {
    const HostProcess host;
    OpenMyTools(host);
    ASSERT_EQ(Call(L"uninstallex NetDoctor"), 1);
    const std::vector<std::wstring> before = StoredList();

    ASSERT_EQ(Call(L"install TwinFinder"), 1);
    ASSERT_TRUE(WaitFor([] { return WasStarted(L"TwinFinder"); }));
    std::vector<std::wstring> expected = before;
    expected.insert(expected.begin(), L"TwinFinder");
    EXPECT_EQ(StoredList(), expected);
    SaveScreenshot(host.Window(), L"shared_lists_taken_over");
}

TEST_F(SharedLists, APageShowsWhatOthersStoredOnceItNeedsTheList) {
    StoreList({L"VirusScan", L"JunkClean", L"NetDoctor", L"ZipTool"});
    StoreList({L"NetDoctor", L"VirusScan"}, L"EntryTools");
    OpenPage();
    ClickTab(Tab::MyTools);
    const auto shortcuts = [&] { return FindAllById(Find(kShortcutRow), kShortcut).size(); };
    ASSERT_TRUE(MyTile(L"网络诊断"));
    ASSERT_EQ(shortcuts(), 2u);

    ASSERT_EQ(Call(L"uninstallex NetDoctor"), 1);
    Drag(MyTiles().at(0), MyTiles().at(1));
    EXPECT_TRUE(WaitFor([&] { return !MyTile(L"网络诊断") && shortcuts() == 1; }));
    EXPECT_EQ(StoredList(), (Ids{L"JunkClean", L"VirusScan", L"ZipTool"}));
    EXPECT_EQ(StoredList(L"EntryTools"), Ids{L"VirusScan"});

    StoreList({L"TwinFinder", L"JunkClean", L"VirusScan", L"ZipTool"});
    Page().Hide(0, 0);
    Page().Show(0, 0);
    EXPECT_TRUE(win::IsSameObject(MyTile(L"重复文件查找"), MyTiles().at(0)));
}

TEST_F(SharedLists, TheHostsHomePageLetsGoOfAShortcutThatAnotherProgramUninstalled) {
    // The icon of the last of the default shortcuts, 屏幕截图.
    constexpr POINT kSnipIcon{364, 316};
    const HostProcess host;
    ClickIn(host.Window(), HostProcess::kHomeTab);
    ASSERT_TRUE(host.WaitForTab(HostProcess::kHomeTab));
    ASSERT_TRUE(
        WaitFor([&] { return ScreenColorIn(host.Window(), kSnipIcon) != RGB(255, 255, 255); }));
    const COLORREF icon = ScreenColorIn(host.Window(), kSnipIcon);
    SaveScreenshot(host.Window(), L"shared_lists_home_before");

    ASSERT_EQ(Call(L"uninstallex ScreenSnip"), 1);
    EXPECT_TRUE(WaitFor([&] { return ScreenColorIn(host.Window(), kSnipIcon) != icon; }));
    SaveScreenshot(host.Window(), L"shared_lists_home_after");
    EXPECT_EQ(StoredList(L"EntryTools"), (Ids{L"VirusScan", L"JunkClean"}));
}

// Nobody touches the page in these: it only serves its messages, as the host's loop does.
TEST_F(SharedLists, EveryViewFollowsAnotherProgramsChangesByItself) {
    StoreList({L"VirusScan", L"ScreenSnip", L"JunkClean", L"ZipTool"});
    ModuleKey().WriteString(L"EntryTools",
                            LR"(<Tools><Tool Ids="ScreenSnip" Name="屏幕截图"/>)"
                            LR"(<Tool Ids="VirusScan" Name="木马查杀"/></Tools>)");
    OpenPage();
    BuildStrip();
    ClickTab(Tab::MyTools);
    ASSERT_TRUE(MyTile(L"屏幕截图"));
    ASSERT_EQ(StripTexts(), (Ids{L"屏幕截图", L"木马查杀"}));
    ASSERT_EQ(Shortcuts(), 2u);

    ASSERT_EQ(Call(L"uninstallex ScreenSnip"), 1);
    EXPECT_TRUE(WaitFor([&] {
        return !MyTile(L"屏幕截图") && StripTexts() == Ids{L"木马查杀"} && Shortcuts() == 1;
    }));
    ASSERT_EQ(Call(L"store InstalledTools StickyNote VirusScan JunkClean ZipTool"), 1);
    EXPECT_TRUE(WaitFor([&] {
        const Element added = MyTile(L"桌面便签");
        return added && win::IsSameObject(added, MyTiles().at(0));
    }));
    Screenshot(L"shared_lists_followed");
    EXPECT_EQ(StoredList(), (Ids{L"StickyNote", L"VirusScan", L"JunkClean", L"ZipTool"}));
    EXPECT_EQ(StoredList(L"EntryTools"), Ids{L"VirusScan"});
}

// A repair or a reset deletes the suite's key a level at a time, and makes it again before other
// programs store the lists and mark a tool as recent; nobody touches the page meanwhile.
TEST_F(SharedLists, EveryViewFollowsAnotherProgramAfterTheSuitesKeyIsDeletedAndMadeAgain) {
    constexpr wchar_t kSuiteKey[] = LR"(SOFTWARE\Havrel)";
    constexpr wchar_t kListsKey[] = LR"(SOFTWARE\Havrel\Kitbays)";
    struct Round {
        const wchar_t* ids;
        const wchar_t* name;
        const wchar_t* entries;
        size_t shortcuts;
    };
    constexpr Round kRounds[] = {{L"StickyNote", L"桌面便签", L"VirusScan", 1},
                                 {L"ZipTool", L"解压缩", L"VirusScan JunkClean", 2},
                                 {L"TwinFinder", L"重复文件查找", L"JunkClean", 1}};
    StoreList({L"VirusScan", L"JunkClean"});
    StoreList({L"VirusScan", L"JunkClean"}, L"EntryTools");
    OpenPage();
    BuildStrip();
    ClickTab(Tab::MyTools);
    ASSERT_EQ(MyTiles().size(), 2u);

    for (const Round& round : kRounds) {
        SCOPED_TRACE(win::Narrow(round.ids));
        ASSERT_EQ(::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kListsKey), ERROR_SUCCESS);
        ASSERT_EQ(::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kSuiteKey), ERROR_SUCCESS);
        ASSERT_TRUE(win::RegKey::Create(HKEY_LOCAL_MACHINE, kSuiteKey));
        ASSERT_EQ(
            Call(std::wstring(L"store InstalledTools ") + round.ids + L" VirusScan JunkClean"), 1);
        ASSERT_EQ(Call(std::wstring(L"store EntryTools ") + round.entries), 1);
        // As a start of the tool in another program marks it.
        ASSERT_TRUE(ModuleKey().WriteString(L"recent", std::wstring(round.ids) + L";"));
        EXPECT_TRUE(WaitFor([&] {
            const Element added = MyTile(round.name);
            return added && win::IsSameObject(added, MyTiles().at(0)) && MyTiles().size() == 3 &&
                   IsShown(FindById(added, kRecentMark)) &&
                   StripTexts().size() == round.shortcuts && Shortcuts() == round.shortcuts;
        }));
    }
    Screenshot(L"shared_lists_followed_after_reset");
}

// The module reads the lists when it starts, and the watch begins with the first part that shows
// them, which is built from what was read.
TEST_F(SharedLists, AStripBuiltAfterAnotherProgramsChangeFollowsIt) {
    StoreList({L"VirusScan", L"JunkClean"});
    StoreList({L"VirusScan"}, L"EntryTools");
    auto* init = win::FindExport<decltype(InitPreCreateUI)>(Library(), "InitPreCreateUI");
    ASSERT_TRUE(init(Host().Host(), Host().AddContainer().Get(), &Host()));
    ASSERT_EQ(Call(L"store EntryTools VirusScan JunkClean"), 1);
    BuildStrip();
    EXPECT_TRUE(WaitFor([&] { return StripTexts().size() == 2; }));
}

TEST_F(SharedLists, ModeCommandsRightAfterAnotherProgramsChangeOpenOnWhatIsStored) {
    StoreList({L"VirusScan", L"ScreenSnip", L"JunkClean", L"ZipTool", L"UsbGuard"});
    StoreList({L"VirusScan", L"ScreenSnip", L"JunkClean", L"ZipTool"}, L"EntryTools");
    OpenPage();
    ClickTab(Tab::MyTools);
    ASSERT_EQ(Shortcuts(), 4u);

    ASSERT_EQ(Call(L"uninstallex ScreenSnip"), 1);
    ASSERT_EQ(Call(L"store InstalledTools StickyNote VirusScan JunkClean ZipTool UsbGuard"), 1);
    Command(L"/funname=editkitbay");
    EXPECT_EQ(TextOf(Find(kManageSwitch)), L"完成");
    EXPECT_FALSE(MyTile(L"屏幕截图"));
    EXPECT_TRUE(MyTile(L"桌面便签"));
    EXPECT_EQ(MyTiles().size(), 5u);
    Click(Find(kManageSwitch));

    // Three shortcuts are stored now, so a fourth may be picked.
    Command(L"/funname=modifykitbay_quickentry");
    ASSERT_EQ(TextOf(Find(kEditSwitch)), L"完成");
    ASSERT_EQ(Shortcuts(), 3u);
    Click(MyTile(L"U盘卫士"));
    EXPECT_FALSE(FindWindowRoot(kFullRowTip));
    EXPECT_EQ(StoredList(L"EntryTools"),
              (Ids{L"VirusScan", L"JunkClean", L"ZipTool", L"UsbGuard"}));
    Click(Find(kEditSwitch));

    // An empty list switches no mode on, and the page shows all tools.
    StoreList({L"ZipTool"});
    ASSERT_TRUE(WaitFor([&] { return MyTiles().size() == 1; }));
    ASSERT_EQ(Call(L"uninstallex ZipTool"), 1);
    Command(L"/funname=editkitbay");
    EXPECT_EQ(TextOf(Find(kManageSwitch)), L"管理");
    EXPECT_EQ(SelectedTab(), Tab::Featured);
}

// The list changes after the command is handed over and before its turn comes, so that no notice
// of the change can have come before the command.
TEST_F(SharedLists, AModeCommandOpensOnAListThatChangedBeforeItsTurn) {
    StoreList({});
    OpenPage();
    ASSERT_TRUE(Page().OnPageCommand(L"/funname=editkitbay", 0, 0));
    StoreList({L"ZipTool"});
    PumpMessages();
    EXPECT_EQ(SelectedTab(), Tab::MyTools);
    EXPECT_EQ(TextOf(Find(kManageSwitch)), L"完成");
    EXPECT_TRUE(MyTile(L"解压缩"));
}

// Another program's uninstall leaves a mark for the next command that reaches the user's list.
TEST_F(SharedLists, TheMarkOfAnotherProgramsUninstallLeavesOutOneStartAndNoTileOfIt) {
    StoreList({L"VirusScan", L"NetDoctor", L"JunkClean"});
    OpenPage();
    ClickTab(Tab::MyTools);
    ASSERT_EQ(Call(L"uninstallex NetDoctor"), 1);
    ASSERT_EQ(ModuleKey().ReadDword(L"ForceUpdateDate"), 1u);
    Command(L"/funname=Calculator");
    ASSERT_TRUE(WaitForToolsLog("Calculator.exe"));
    EXPECT_EQ(ModuleKey().ReadDword(L"ForceUpdateDate"), 0u);
    EXPECT_THAT(StoredList(), Not(Contains(L"Calculator")));
    EXPECT_FALSE(MyTile(L"计算器"));

    // An install uses the mark up too, and is stored.
    ASSERT_EQ(Call(L"uninstallex JunkClean"), 1);
    Command(L"/funname=TwinFinder");
    EXPECT_EQ(ModuleKey().ReadDword(L"ForceUpdateDate"), 0u);
    EXPECT_THAT(StoredList(), Contains(L"TwinFinder"));
    Command(L"/funname=Calculator");
    EXPECT_THAT(StoredList(), Contains(L"Calculator"));
    EXPECT_TRUE(MyTile(L"计算器"));
}

TEST_F(SharedLists, ATileWhoseDeleteIsAskedStaysWhileAnotherProgramRemovesItsTool) {
    StoreList({L"VirusScan", L"ZipTool", L"JunkClean"});
    OpenPage();
    ClickTab(Tab::MyTools);
    Click(Find(kManageSwitch));
    const Element asked = MyTile(L"解压缩");
    ASSERT_TRUE(asked);
    Prompts().OnNext([&](const Prompt& prompt) {
        ASSERT_EQ(Call(L"uninstallex ZipTool"), 1);
        ASSERT_EQ(Call(L"store InstalledTools StickyNote VirusScan JunkClean"), 1);
        EXPECT_TRUE(WaitFor([&] { return MyTile(L"桌面便签"); }));
        EXPECT_TRUE(win::IsSameObject(MyTile(L"解压缩"), asked));
        prompt.Click(PromptControl::SecondButton);
    });
    Click(FindById(asked, kTileDelete));
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_EQ(StoredList(), (Ids{L"StickyNote", L"VirusScan", L"JunkClean"}));
    // Cancelled, the delete is over, and the tile goes with the tool that nothing lists.
    EXPECT_TRUE(WaitFor([&] { return !MyTile(L"解压缩"); }));
    EXPECT_EQ(MyTiles().size(), 3u);
}

// The page's delete of a tool has taken another program's request for the same tool: that program
// hears so, and the tool goes once.
TEST_F(SharedLists, AnotherProgramsUninstallOfAToolThatThePageRemovesIsTakenByIt) {
    // The uninstall program runs until its window is closed.
    EditCatalogFile(L"TrafficWatch.xml", "/unregister=TrafficWatch", "/title=Uninstall");
    StoreList({L"TrafficWatch", L"ZipTool"});
    OpenPage();
    ClickTab(Tab::MyTools);
    Prompts().Answer(PromptControl::FirstButton);
    RequestDelete(L"TrafficWatch");
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    HWND program = nullptr;
    ASSERT_TRUE(WaitFor([&] { return program = ::FindWindowW(nullptr, L"Uninstall"); }));
    EXPECT_EQ(Call(L"uninstall TrafficWatch"), 1);
    ::PostMessageW(program, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([] { return StoredList() == Ids{L"ZipTool"}; }));
    EXPECT_TRUE(WaitFor([&] { return MyTiles().size() == 1; }));
    EXPECT_EQ(Prompts().Texts(), Ids{L"您确定要删除流量监控吗？"});
}

TEST_F(SharedLists, ATileKeptForItsInstallGoesWhenTheInstallEndsUnlisted) {
    constexpr WORD kTileProgress = 2076;
    EditCatalogFile(L"TwinFinder.xml", "/time=0", "/time=4000");
    StoreList({L"VirusScan", L"TwinFinder", L"JunkClean"});
    OpenPage();
    ClickTab(Tab::MyTools);
    const Element installing = MyTile(L"重复文件查找");
    ASSERT_TRUE(installing);
    Click(installing);
    ASSERT_TRUE(WaitFor([&] { return IsShown(FindById(installing, kTileProgress)); }));
    ASSERT_EQ(Call(L"store InstalledTools StickyNote VirusScan JunkClean"), 1);
    ASSERT_TRUE(WaitFor([&] { return MyTile(L"桌面便签"); }));
    // Its title shows the install.
    const auto shown = [&] {
        return std::ranges::any_of(
            MyTiles(), [&](const Element& tile) { return win::IsSameObject(tile, installing); });
    };
    EXPECT_TRUE(shown());
    EXPECT_TRUE(WaitFor([&] { return !shown(); }));
    EXPECT_EQ(MyTiles().size(), 3u);
    EXPECT_EQ(StoredList(), (Ids{L"StickyNote", L"VirusScan", L"JunkClean"}));
}

// The row shown during a drag is as old as the drag; the drop is judged as the lists are stored.
TEST_F(SharedLists, ADropPinsOnARowThatAnotherProgramFreedDuringTheDrag) {
    StoreList({L"VirusScan", L"ScreenSnip", L"JunkClean", L"ZipTool", L"UsbGuard"});
    StoreList({L"VirusScan", L"ScreenSnip", L"JunkClean", L"ZipTool"}, L"EntryTools");
    OpenPage();
    ClickTab(Tab::MyTools);
    ASSERT_EQ(Shortcuts(), 4u);
    DragWithoutDrop(MyTile(L"U盘卫士"), ScreenPointOf(Find(kShortcutRow)));
    ASSERT_EQ(Call(L"store EntryTools VirusScan JunkClean ZipTool"), 1);
    ReleaseMouse();
    PumpMessages();
    EXPECT_FALSE(FindWindowRoot(kFullRowTip));
    EXPECT_EQ(StoredList(L"EntryTools"),
              (Ids{L"VirusScan", L"JunkClean", L"ZipTool", L"UsbGuard"}));
    EXPECT_TRUE(WaitFor([&] { return Shortcuts() == 4; }));
}

// The lists are read and the strip follows; the view, which holds the drag, follows at the drop.
TEST_F(SharedLists, TheStripFollowsAnotherProgramDuringADragOfMyTools) {
    StoreList({L"VirusScan", L"ScreenSnip", L"JunkClean"});
    StoreList({L"VirusScan", L"ScreenSnip"}, L"EntryTools");
    OpenPage();
    BuildStrip();
    ClickTab(Tab::MyTools);
    ASSERT_EQ(StripTexts().size(), 2u);
    const POINT beside = ScreenPointOf(MyTile(L"垃圾清理"));
    DragWithoutDrop(MyTile(L"木马查杀"), {beside.x + 10, beside.y});
    ASSERT_EQ(Call(L"store EntryTools JunkClean"), 1);
    EXPECT_TRUE(WaitFor([&] { return StripTexts().size() == 1; }));
    EXPECT_EQ(Shortcuts(), 2u);
    ReleaseMouse();
    EXPECT_TRUE(WaitFor([&] { return Shortcuts() == 1; }));
    EXPECT_EQ(StoredList(L"EntryTools"), Ids{L"JunkClean"});
}

// As LoadItems gives it, so that a click on it picks or deletes rather than starts.
TEST_F(SharedLists, ATileThatAnotherProgramAddsTakesTheModeOfMyTools) {
    StoreList({L"VirusScan", L"JunkClean"});
    StoreList({L"VirusScan"}, L"EntryTools");
    OpenPage();
    ClickTab(Tab::MyTools);
    Click(Find(kEditSwitch));
    ASSERT_EQ(Call(L"store InstalledTools StickyNote VirusScan JunkClean"), 1);
    ASSERT_TRUE(WaitFor([&] { return MyTile(L"桌面便签"); }));
    EXPECT_TRUE(IsShown(FindById(MyTile(L"桌面便签"), kEditMark)));
    Click(MyTile(L"桌面便签"));
    EXPECT_EQ(StoredList(L"EntryTools"), (Ids{L"VirusScan", L"StickyNote"}));
    EXPECT_FALSE(WasStarted(L"StickyNote"));
    Click(Find(kEditSwitch));

    Click(Find(kManageSwitch));
    ASSERT_EQ(Call(L"store InstalledTools ZipTool StickyNote VirusScan JunkClean"), 1);
    ASSERT_TRUE(WaitFor([&] { return MyTile(L"解压缩"); }));
    EXPECT_TRUE(IsShown(FindById(MyTile(L"解压缩"), kTileDelete)));
}

TEST_F(SharedLists, TheTileOfAnUpdateFromASectionStaysWhileMyToolsFollowAnotherProgram) {
    constexpr WORD kReminderText = 2503;
    constexpr WORD kReminderButton = 2502;
    StoreList({L"VirusScan", L"JunkClean"});
    OpenPage();
    ScrollAndClick(SectionTile(L"解压缩"));
    ASSERT_TRUE(WaitFor([] { return FindWindowRoot(kReminderText) != nullptr; }));
    Click(FindById(FindWindowRoot(kReminderText), kReminderButton));
    ASSERT_EQ(MyTiles().size(), 3u);
    const Element updating = MyTiles().at(0);

    ASSERT_EQ(Call(L"store InstalledTools StickyNote VirusScan JunkClean"), 1);
    EXPECT_TRUE(WaitFor([&] { return MyTile(L"桌面便签"); }));
    EXPECT_EQ(MyTiles().size(), 4u);
    EXPECT_TRUE(win::IsSameObject(MyTiles().at(0), updating));
    EXPECT_TRUE(WaitFor([] { return WasStarted(L"ZipTool"); }));
}

// The page's own change reads the lists as stored first, so a tool that went stays gone.
TEST_F(SharedLists, APinAfterAnotherProgramsUninstallWritesNoRemovedToolBack) {
    using Ids = std::vector<std::wstring>;
    StoreList({L"VirusScan", L"JunkClean", L"NetDoctor", L"ZipTool"});
    StoreList({L"VirusScan", L"NetDoctor"}, L"EntryTools");
    OpenPage();
    ClickTab(Tab::MyTools);
    ASSERT_EQ(FindAllById(Find(kShortcutRow), kShortcut).size(), 2u);
    ASSERT_EQ(Call(L"uninstallex NetDoctor"), 1);
    Click(Find(kEditSwitch));
    Click(MyTile(L"垃圾清理"));
    EXPECT_TRUE(WaitFor([] {
        return StoredList(L"EntryTools") == Ids{L"VirusScan", L"JunkClean"};
    }));
    EXPECT_EQ(StoredList(), (Ids{L"VirusScan", L"JunkClean", L"ZipTool"}));
}

// While another program hangs in its turn, what the user changes shows at once and is stored once
// the turn comes, in its order. Where the key refuses this process's writes, the page shows what is
// stored, and says so.
TEST_F(SharedLists, APageShowsItsChangesAtOnceAndStoresThemOnceItMay) {
    StoreList({L"VirusScan", L"JunkClean", L"ZipTool"});
    StoreList({L"VirusScan"}, L"EntryTools");
    OpenPage();
    ClickTab(Tab::MyTools);
    const auto shortcuts = [&] { return FindAllById(Find(kShortcutRow), kShortcut).size(); };
    const auto inOrder = [&](const wchar_t* first, const wchar_t* second) {
        return [=, this] {
            return win::IsSameObject(MyTile(first), MyTiles().at(0)) &&
                   win::IsSameObject(MyTile(second), MyTiles().at(1));
        };
    };
    ASSERT_TRUE(inOrder(L"木马查杀", L"垃圾清理")());
    ASSERT_EQ(shortcuts(), 1u);
    {
        std::optional<HeldTurn> other(std::in_place);
        Drag(MyTiles().at(0), MyTiles().at(1));
        EXPECT_TRUE(WaitFor(inOrder(L"垃圾清理", L"木马查杀")));
        Click(Find(kEditSwitch));
        Click(MyTile(L"解压缩"));
        EXPECT_TRUE(WaitFor([&] { return shortcuts() == 2; }));
        Click(Find(kEditSwitch));
        Screenshot(L"changes_waiting_for_the_turn");
        EXPECT_EQ(StoredList(), (Ids{L"VirusScan", L"JunkClean", L"ZipTool"}));
        EXPECT_EQ(StoredList(L"EntryTools"), Ids{L"VirusScan"});
        other.reset();
        EXPECT_TRUE(WaitFor([] {
            return StoredList() == Ids{L"JunkClean", L"VirusScan", L"ZipTool"} &&
                   StoredList(L"EntryTools") == Ids{L"VirusScan", L"ZipTool"};
        }));
        EXPECT_TRUE(inOrder(L"垃圾清理", L"木马查杀")());
        EXPECT_EQ(shortcuts(), 2u);
        EXPECT_EQ(Prompts().Texts(), Ids{});
    }
    {
        const WritesRefused refused;
        Prompts().Answer(PromptControl::FirstButton);
        Drag(MyTiles().at(0), MyTiles().at(1));
        ASSERT_TRUE(Prompts().WaitUntilAnswered());
        EXPECT_TRUE(WaitFor(inOrder(L"垃圾清理", L"木马查杀")));
        Prompts().Answer(PromptControl::FirstButton);
        Click(Find(kEditSwitch));
        Click(MyTile(L"垃圾清理"));
        ASSERT_TRUE(Prompts().WaitUntilAnswered());
        EXPECT_TRUE(WaitFor([&] { return shortcuts() == 2; }));
        Click(Find(kEditSwitch));
        EXPECT_EQ(Prompts().Texts(), Ids(2, L"我的工具未能保存，请稍后重试！"));
        EXPECT_EQ(StoredList(), (Ids{L"JunkClean", L"VirusScan", L"ZipTool"}));
        EXPECT_EQ(StoredList(L"EntryTools"), (Ids{L"VirusScan", L"ZipTool"}));
    }
    Click(Find(kEditSwitch));
    Click(MyTile(L"垃圾清理"));
    EXPECT_TRUE(WaitFor([&] { return shortcuts() == 3; }));
    EXPECT_EQ(StoredList(L"EntryTools"), (Ids{L"VirusScan", L"ZipTool", L"JunkClean"}));
}

// A list that another program deleted is seeded from the catalogue by the page's next change, as at
// start-up, and what the page showed before does not come back. A page at rest writes nothing.
TEST_F(SharedLists, AListThatAnotherProgramDeletedIsSeededAfreshAndNotWrittenBack) {
    StoreList({L"TwinFinder", L"StickyNote", L"VirusScan"});
    OpenPage();
    ClickTab(Tab::MyTools);
    ASSERT_EQ(MyTiles().size(), 3u);
    ASSERT_TRUE(ModuleKey().DeleteValue(L"InstalledTools"));
    ASSERT_TRUE(WaitFor([&] { return MyTiles().empty(); }));
    EXPECT_FALSE(ModuleKey().ReadString(L"InstalledTools"));

    // A take-off alone answers that it opened nothing.
    Page().OnPageCommand(L"/rmtool=StickyNote", 0, 0);
    ASSERT_TRUE(WaitFor([&] { return StoredList().size() == 12 && MyTiles().size() == 12; }));
    const Ids seeded = StoredList();
    EXPECT_THAT(seeded, Not(Contains(L"TwinFinder")));
    EXPECT_THAT(seeded, Not(Contains(L"StickyNote")));

    Drag(MyTiles().at(0), MyTiles().at(1));
    Ids expected = seeded;
    std::swap(expected[0], expected[1]);
    EXPECT_TRUE(WaitFor([&] { return StoredList() == expected; }));
    EXPECT_FALSE(MyTile(L"重复文件查找"));
}

}  // namespace
}  // namespace test
