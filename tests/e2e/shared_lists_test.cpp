// The user's lists, as the host and the suite's other programs change them side by side.
#include <tuple>

#include <gmock/gmock.h>
#include <kitbay/exports.h>

#include "page_fixture.h"
#include "support/host_process.h"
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

constexpr wchar_t kCallerName[] = L"callkitbay.exe";
constexpr WORD kShortcutRow = 2196;
constexpr WORD kShortcut = 2170;
constexpr WORD kTileDelete = 2140;
constexpr WORD kEditSwitch = 3248;
constexpr WORD kManageSwitch = 3249;
constexpr WORD kStripTiles = 8022;
constexpr WORD kFullRowTip = 9038;

class SharedLists : public PageTest {
protected:
    SharedLists() {
        CopyFileTo(FixturePath(kCallerName), CallerPath());
        SetSetupSwitches(L"TwinFinder", "/time=0");
    }

    static std::wstring CallerPath() { return SuitePath(std::wstring(L"Utils\\") + kCallerName); }

    static win::UniqueHandle StartCaller(std::wstring_view arguments) {
        win::UniqueHandle process = win::StartProcess(CallerPath(), arguments, SW_HIDE);
        EXPECT_TRUE(process);
        return process;
    }

    static int ExitCodeOf(const win::UniqueHandle& process) {
        DWORD code = STILL_ACTIVE;
        EXPECT_TRUE(WaitFor([&] { return win::WaitFor(process, 0); }, std::chrono::seconds(90)));
        ::GetExitCodeProcess(process.get(), &code);
        return static_cast<int>(code);
    }

    // What another program of the suite answers.
    static int Call(std::wstring_view arguments) { return ExitCodeOf(StartCaller(arguments)); }

    // Starts one program for each line, lets them call at the same moment, and waits for them.
    static void CallTogether(const std::vector<std::wstring>& lines) {
        const std::wstring name = win::Format(L"KitbayTestCallers%u", ::GetTickCount());
        const win::UniqueHandle ready(
            ::CreateSemaphoreW(nullptr, 0, 100, (name + L".ready").c_str()));
        const win::UniqueHandle go(::CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
        std::vector<win::UniqueHandle> callers;
        for (const std::wstring& line : lines) {
            callers.push_back(StartCaller(line + L" " + name));
        }
        for (size_t waiting = 0; waiting < callers.size(); ++waiting) {
            ASSERT_EQ(::WaitForSingleObject(ready.get(), 90'000), WAIT_OBJECT_0);
        }
        ::SetEvent(go.get());
        for (const win::UniqueHandle& caller : callers) {
            EXPECT_EQ(ExitCodeOf(caller), 1);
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

TEST_F(SharedLists, TheHostWritesNoRemovedToolBackWhenATileIsDragged) {
    const HostProcess host;
    OpenMyTools(host);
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
}

}  // namespace
}  // namespace test
