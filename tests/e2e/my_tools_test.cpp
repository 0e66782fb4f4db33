// The user's own tools on the real page: starting, installing, updating, deleting and ordering.
#include <future>
#include <optional>

#include <kitbay/executor.h>
#include <kitbay/exports.h>

#include "page_fixture.h"
#include "support/files.h"
#include "support/lists_turn.h"
#include "support/ui_input.h"
#include "support/wait.h"
#include "win/library.h"
#include "win/path.h"
#include "win/strings.h"

namespace test {
namespace {

using Texts = std::vector<std::wstring>;

constexpr WORD kTileList = 2144;
constexpr WORD kTitle = 2072;
constexpr WORD kProgress = 2076;
constexpr WORD kCancelButton = 2220;
constexpr WORD kTileDelete = 2140;
constexpr WORD kManageSwitch = 3249;
// Longer than any change of the lists waits for its turn, but for that of a tool that has gone.
constexpr auto kLongerThanAnyOtherWait = std::chrono::seconds(65);
constexpr WORD kRecentFlag = 9032;
constexpr WORD kReminderButton = 2502;
constexpr WORD kReminderText = 2503;

std::wstring ProgramOf(std::wstring_view ids) {
    return SuitePath(win::Format(LR"(Tools\%s.exe)", ids));
}

HWND ToolWindow(const wchar_t* name) {
    return ::FindWindowW(L"HavrelSampleTool", name);
}

bool IsRunning(const wchar_t* name) {
    return ToolWindow(name) != nullptr;
}

std::wstring TitleOf(ElementRef tile) {
    return TextOf(FindById(tile, kTitle));
}

class MyToolsTest : public PageTest {
protected:
    // The export as another part of the host's own program calls it: one that never asks the
    // page.
    static int UninstallHere(const wchar_t* ids) {
        return win::FindExport<decltype(ExternalZefaUninstallToolEx)>(
            Library(), "ExternalZefaUninstallToolEx")(ids);
    }

    void OpenMyTools(const Texts& list) {
        StoreList(list);
        OpenPage();
        ClickTab(Tab::MyTools);
    }

    Texts Titles() const { return ShownTexts(Find(kTileList)); }
    bool WaitForTitles(const Texts& titles) const {
        return WaitFor([&] { return Titles() == titles; });
    }

    bool WaitForProgress(ElementRef tile) const {
        return WaitFor(
            [&] { return TitleOf(tile).starts_with(L"已安装") && TitleOf(tile) != L"已安装0%"; });
    }

    // Leaves the page in front, so that the tool's window covers nothing that is clicked later.
    // The tool's window exists a moment before it shows and takes the foreground, and Wine may
    // hand that foreground back to it once more; hidden, it can no longer come up over a prompt.
    void StartByClick(const wchar_t* name) {
        Click(MyTile(name));
        HWND tool = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            tool = ToolWindow(name);
            return tool && ::GetForegroundWindow() == tool;
        }));
        ::ShowWindow(tool, SW_HIDE);
        ASSERT_TRUE(WaitFor([&] {
            ::SetForegroundWindow(Host().Handle());
            return ::GetForegroundWindow() == Host().Handle();
        }));
    }
};

TEST_F(MyToolsTest, AClickStartsTheToolAndMarksItAsRecent) {
    OpenPage();
    ClickTab(Tab::MyTools);
    EXPECT_EQ(MyTiles().size(), 12u);
    Hover(MyTile(L"U盘卫士"));
    Screenshot(L"my_tools");

    StartByClick(L"U盘卫士");
    EXPECT_TRUE(WasReported(L"a=function&b=UsbGuard&d=run&g=Kitbay"));
    Page().Hide(0, 0);
    Page().Show(0, 0);
    EXPECT_TRUE(IsShown(FindById(MyTile(L"U盘卫士"), kRecentFlag)));
    EXPECT_FALSE(IsShown(FindById(MyTile(L"木马查杀"), kRecentFlag)));
}

TEST_F(MyToolsTest, AMissingToolIsInstalledWithProgressAndThenStarted) {
    OpenMyTools({L"TwinFinder"});
    const Element tile = MyTile(L"重复文件查找");
    Click(tile);
    EXPECT_EQ(TitleOf(tile), L"已安装0%");
    EXPECT_TRUE(WaitForProgress(tile));

    EXPECT_TRUE(WaitFor([] { return WasStarted(L"TwinFinder"); }));
    EXPECT_EQ(TitleOf(tile), L"重复文件查找");
    EXPECT_FALSE(IsShown(FindById(tile, kProgress)));
    EXPECT_TRUE(WasReported(L"a=function&b=TwinFinder&d=install&g=Kitbay"));
}

TEST_F(MyToolsTest, TheCancelButtonStopsAnInstallAndTheRestOfTheTileDoesNot) {
    SetSetupSwitches(L"TwinFinder", "/time=100000");
    OpenMyTools({L"TwinFinder"});
    const Element tile = MyTile(L"重复文件查找");
    Click(tile);
    ASSERT_TRUE(WaitForProgress(tile));
    Click(tile);
    EXPECT_TRUE(IsShown(FindById(tile, kProgress)));

    Click(FindById(tile, kCancelButton));
    EXPECT_EQ(TitleOf(tile), L"重复文件查找");
    EXPECT_TRUE(WaitFor([] { return !Kitbays::FindExecutorWindow(); }));
    EXPECT_EQ(TitleOf(tile), L"重复文件查找");
    EXPECT_FALSE(win::IsFile(ProgramOf(L"TwinFinder")));
    EXPECT_TRUE(WasReported(L"a=function&b=TwinFinder&d=cancel&g="));
}

TEST_F(MyToolsTest, AFailedInstallShowsOnTheTileUntilItIsRetriedOrGivenUp) {
    SetSetupSwitches(L"TwinFinder", "/time=0 /fail");
    OpenMyTools({L"TwinFinder"});
    const Element tile = MyTile(L"重复文件查找");
    for (const auto answer : {PromptControl::FirstButton, PromptControl::SecondButton}) {
        Prompts().OnNext([&, answer](const Prompt& prompt) {
            EXPECT_EQ(TitleOf(tile), L"安装失败");
            prompt.Click(answer);
        });
    }
    Click(tile);
    ASSERT_TRUE(
        WaitFor([&] { return TitleOf(tile) == L"已安装0%" && !Prompts().Texts().empty(); }));
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_TRUE(WaitForTitles({L"重复文件查找"}));
}

TEST_F(MyToolsTest, AnUpdateRunsTheUpdaterAndInstallsAcrossARebuildOfThePage) {
    const std::string oldVersion = ReadBytes(SuitePath(LR"(Tools\ZipTool.ver)"));
    OpenMyTools({L"ZipTool"});
    Click(MyTile(L"解压缩"));
    ASSERT_TRUE(WaitFor([] { return FindWindowRoot(kReminderText) != nullptr; }));
    EXPECT_FALSE(WasStarted(L"ZipTool"));

    Click(FindById(FindWindowRoot(kReminderText), kReminderButton));
    EXPECT_EQ(Titles(), Texts{L"已安装0%"});
    OpenPage();
    EXPECT_TRUE(WaitFor([] { return WasStarted(L"ZipTool"); }));
    EXPECT_TRUE(WasStarted(L"SampleTool"));
    EXPECT_NE(ReadBytes(SuitePath(LR"(Tools\ZipTool.ver)")), oldVersion);
    EXPECT_EQ(Titles(), Texts{L"解压缩"});
}

TEST_F(MyToolsTest, ARunningToolIsEndedOnlyOnceTheUserHasAgreed) {
    OpenMyTools({L"UsbGuard", L"VirusScan"});
    StartByClick(L"U盘卫士");

    Prompts().Answer(PromptControl::SecondButton);
    RequestDelete(L"UsbGuard");
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_EQ(Prompts().Texts(), Texts{L"您确定要删除U盘卫士吗？"});
    EXPECT_TRUE(IsRunning(L"U盘卫士"));
    EXPECT_EQ(StoredList(), (Texts{L"UsbGuard", L"VirusScan"}));

    Prompts().Answer(PromptControl::FirstButton);
    RequestDelete(L"UsbGuard");
    EXPECT_TRUE(WaitForTitles({L"木马查杀"}));
    EXPECT_FALSE(IsRunning(L"U盘卫士"));
    EXPECT_FALSE(win::IsFile(ProgramOf(L"UsbGuard")));
    EXPECT_EQ(StoredList(), Texts{L"VirusScan"});
    EXPECT_TRUE(WasReported(L"a=kitbay_delete&b=UsbGuard"));
}

TEST_F(MyToolsTest, AToolThatMayNotBeClosedIsNotDeletedWhileItRuns) {
    OpenMyTools({L"FileShred"});
    StartByClick(L"文件粉碎");
    Prompts().Answer(PromptControl::FirstButton);
    EXPECT_EQ(RequestDelete(L"FileShred"), 0) << "not taken, and the user is told why";
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_EQ(Prompts().Texts(), Texts{L"文件粉碎正在运行，请关闭后再试！"});
    EXPECT_TRUE(IsRunning(L"文件粉碎"));
    EXPECT_EQ(StoredList(), Texts{L"FileShred"});
}

TEST_F(MyToolsTest, DeleteRequestsDuringADragAskOneAfterAnotherOnceTheTileIsDropped) {
    OpenMyTools({L"UsbGuard", L"VirusScan", L"ZipTool"});
    const POINT tile = ScreenPointOf(MyTile(L"U盘卫士"));
    DragWithoutDrop(MyTile(L"U盘卫士"), {tile.x + 10, tile.y});
    EXPECT_EQ(RequestDelete(L"UsbGuard"), 1);
    EXPECT_EQ(RequestDelete(L"VirusScan"), 1);
    EXPECT_EQ(Prompts().Texts(), Texts{}) << "no prompt during a drag";

    Prompts().OnNext([&](const Prompt& prompt) {
        Screenshot(L"delete_request_after_drop");
        prompt.Click(PromptControl::FirstButton);
    });
    Prompts().Answer(PromptControl::FirstButton);
    ReleaseMouse();
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_EQ(Prompts().Texts(), (Texts{L"您确定要删除U盘卫士吗？", L"您确定要删除木马查杀吗？"}));
    EXPECT_TRUE(WaitForTitles({L"解压缩"}));
    EXPECT_EQ(StoredList(), Texts{L"ZipTool"});
}

TEST_F(MyToolsTest, ADeleteRequestToAHiddenPageAsksOnceTheHostShowsIt) {
    OpenMyTools({L"UsbGuard", L"VirusScan"});
    Page().Hide(0, 0);
    // This host only hears that the page is wanted.
    EXPECT_EQ(RequestDelete(L"UsbGuard"), 1);
    PumpMessages();
    EXPECT_EQ(Prompts().Texts(), Texts{});

    Prompts().Answer(PromptControl::FirstButton);
    Page().Show(0, 0);
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_EQ(Prompts().Texts(), Texts{L"您确定要删除U盘卫士吗？"});
    EXPECT_TRUE(WaitForTitles({L"木马查杀"}));
    EXPECT_EQ(StoredList(), Texts{L"VirusScan"});
}

// A host that never shows the page leaves no request behind to surprise the user later on.
TEST_F(MyToolsTest, ADeleteRequestWhosePageNeverComesLapses) {
    OpenMyTools({L"UsbGuard", L"VirusScan"});
    Page().Hide(0, 0);
    EXPECT_EQ(RequestDelete(L"UsbGuard"), 1);
    // The page's time runs out while its messages are served.
    const ULONGLONG lapsed = ::GetTickCount64() + 11'000;
    ASSERT_TRUE(WaitFor([&] { return ::GetTickCount64() > lapsed; }));

    // A request that still waited would go at its next try, a tenth of a second on.
    Page().Show(0, 0);
    EXPECT_FALSE(WaitFor([&] { return !Prompts().Texts().empty(); }, std::chrono::seconds(2)));
    EXPECT_EQ(StoredList(), (Texts{L"UsbGuard", L"VirusScan"}));
}

TEST_F(MyToolsTest, AFailedUninstallSaysSoAndChangesNothing) {
    EditCatalogFile(L"GameBoost.xml", R"(Packages\SampleTool.exe)", R"(Packages\Missing.exe)");
    const std::wstring pinned = LR"(<Tools><Tool Ids="UsbGuard"/><Tool Ids="GameBoost"/></Tools>)";
    ModuleKey().WriteString(L"EntryTools", pinned);
    EditCatalogFile(L"UsbGuard.xml", R"(UninstallType="2")", R"(UninstallType="1")");
    OpenMyTools({L"UsbGuard", L"GameBoost"});
    const auto pinnedBefore = ModuleKey().ReadString(L"EntryTools");

    for (const auto& [ids, name] :
         {std::pair{L"UsbGuard", L"U盘卫士"}, {L"GameBoost", L"游戏加速"}}) {
        Prompts().Answer(PromptControl::FirstButton);
        Prompts().Answer(PromptControl::FirstButton);
        RequestDelete(ids);
        ASSERT_TRUE(Prompts().WaitUntilAnswered());
        EXPECT_EQ(Prompts().Texts().back(), win::Format(L"很遗憾，%s删除失败！", name));
        EXPECT_FALSE(WasReported(win::Format(L"a=kitbay_delete&b=%s", ids)));
    }
    EXPECT_EQ(Titles(), (Texts{L"U盘卫士", L"游戏加速"}));
    EXPECT_EQ(StoredList(), (Texts{L"UsbGuard", L"GameBoost"}));
    EXPECT_EQ(ModuleKey().ReadString(L"EntryTools"), pinnedBefore);
}

// Another program keeps the lists' turn for longer than any wait: nothing is deleted, and the page
// takes input all the while.
TEST_F(MyToolsTest, ADeleteThatCannotChangeTheListsTouchesNothingWhileThePageGoesOn) {
    OpenMyTools({L"ScreenSnip", L"UsbGuard"});
    ASSERT_TRUE(win::IsFile(ProgramOf(L"ScreenSnip")));
    Click(Find(kManageSwitch));
    const Element tile = MyTile(L"屏幕截图");
    const HeldTurn other;
    Prompts().Answer(PromptControl::FirstButton);
    Prompts().OnNext([&](const Prompt& prompt) {
        Screenshot(L"delete_lists_kept_elsewhere");
        EXPECT_EQ(TitleOf(tile), L"屏幕截图") << "the delete is over when it says so";
        prompt.Click(PromptControl::FirstButton);
    });
    Click(FindById(tile, kTileDelete));
    ASSERT_TRUE(WaitFor([&] { return TitleOf(tile) == L"正在删除…"; }));
    Screenshot(L"delete_under_way");
    EXPECT_EQ(Prompts().Texts(), Texts{L"您确定要删除屏幕截图吗？"});

    ClickTab(Tab::Featured);
    EXPECT_EQ(SelectedTab(), Tab::Featured);
    EXPECT_EQ(Prompts().Texts().size(), 1u) << "the click came while the delete waited";
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_EQ(Prompts().Texts(),
              (Texts{L"您确定要删除屏幕截图吗？", L"很遗憾，屏幕截图删除失败！"}));
    EXPECT_TRUE(win::IsFile(ProgramOf(L"ScreenSnip")));
    EXPECT_EQ(StoredList(), (Texts{L"ScreenSnip", L"UsbGuard"}));
    EXPECT_EQ(TitleOf(tile), L"屏幕截图");
    EXPECT_FALSE(WasReported(L"a=kitbay_delete&b=ScreenSnip"));
}

// Nor is a tool that runs closed for it, also one that has nothing to uninstall.
TEST_F(MyToolsTest, ADeleteThatCannotChangeTheListsLeavesTheToolRunning) {
    EditCatalogFile(L"UsbGuard.xml", "UninstallType=\"2\"", "UninstallType=\"0\"");
    OpenMyTools({L"UsbGuard", L"VirusScan"});
    StartByClick(L"U盘卫士");
    const HeldTurn other;
    Prompts().Answer(PromptControl::FirstButton);
    Prompts().OnNext([](const Prompt& prompt) { prompt.Click(PromptControl::FirstButton); });
    RequestDelete(L"UsbGuard");
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_EQ(Prompts().Texts(), (Texts{L"您确定要删除U盘卫士吗？", L"很遗憾，U盘卫士删除失败！"}));
    EXPECT_TRUE(IsRunning(L"U盘卫士"));
    EXPECT_EQ(StoredList(), (Texts{L"UsbGuard", L"VirusScan"}));
}

// The user learns how a delete that they confirmed ended, also when they left the page meanwhile.
TEST_F(MyToolsTest, TheOutcomeOfADeleteWaitsForThePageToComeBack) {
    // The uninstall program runs until its window is closed, and the page waits 5 s for it.
    EditCatalogFile(L"TrafficWatch.xml", "/unregister=TrafficWatch", "/title=Uninstall");
    OpenMyTools({L"TrafficWatch", L"UsbGuard"});
    Prompts().Answer(PromptControl::FirstButton);
    RequestDelete(L"TrafficWatch");
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    ASSERT_TRUE(WaitFor([] { return ::FindWindowW(nullptr, L"Uninstall") != nullptr; }));
    std::optional<WritesRefused> refused(std::in_place);
    Page().Hide(0, 0);
    ASSERT_TRUE(WaitFor([] { return !win::IsFile(ProgramOf(L"TrafficWatch")); }));
    ::PostMessageW(::FindWindowW(nullptr, L"Uninstall"), WM_CLOSE, 0, 0);
    // The tile leaves the look of the delete once its outcome is in.
    ASSERT_TRUE(WaitFor([&] { return TitleOf(MyTiles().at(0)) == L"流量监控"; }));
    EXPECT_EQ(Prompts().Texts().size(), 1u) << "said to a page that is not shown";
    refused.reset();
    Prompts().Answer(PromptControl::FirstButton);
    Page().Show(0, 0);
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_EQ(Prompts().Texts(),
              (Texts{L"您确定要删除流量监控吗？", L"很遗憾，流量监控删除失败！"}));
}

// Another part of the host's program uninstalls a tool that the page removes: it answers from the
// page's removal, also on the page's own thread; and a removal whose lists follow later stays under
// way on its tile until they have.
TEST_F(MyToolsTest, AnUninstallInTheHostsProgramAnswersFromThePagesRemoval) {
    EditCatalogFile(L"TrafficWatch.xml", "/unregister=TrafficWatch", "/title=Uninstall");
    OpenMyTools({L"TrafficWatch", L"UsbGuard"});
    Prompts().Answer(PromptControl::FirstButton);
    RequestDelete(L"TrafficWatch");
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    HWND program = nullptr;
    ASSERT_TRUE(WaitFor([&] { return program = ::FindWindowW(nullptr, L"Uninstall"); }));
    {
        // The page's worker goes on while this thread waits in the export, and the change of the
        // lists after the files have gone is refused.
        const WritesRefused refused;
        EXPECT_EQ(UninstallHere(L"TrafficWatch"), 0);
        EXPECT_FALSE(win::IsFile(ProgramOf(L"TrafficWatch")));
        Prompts().Answer(PromptControl::FirstButton);
        ASSERT_TRUE(Prompts().WaitUntilAnswered());
    }
    EXPECT_EQ(Prompts().Texts().back(), L"很遗憾，流量监控删除失败！");
    ::PostMessageW(program, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([] { return !::FindWindowW(nullptr, L"Uninstall"); }));

    // The tool is listed still, and gone from the machine: this time the call removes it, while
    // another program keeps the lists.
    std::optional<HeldTurn> other(std::in_place);
    auto answer = std::async(std::launch::async, [] { return UninstallHere(L"TrafficWatch"); });
    ASSERT_TRUE(WaitFor(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(answer.get(), 1);
    EXPECT_EQ(StoredList(), (Texts{L"TrafficWatch", L"UsbGuard"}));
    EXPECT_TRUE(WaitFor([&] { return TitleOf(MyTiles().at(0)) == L"正在删除…"; }));
    Prompts().Answer(PromptControl::FirstButton);
    Click(MyTiles().at(0));
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_EQ(Prompts().Texts().back(), L"流量监控正在删除，请稍后再试！");
    other.reset();
    EXPECT_TRUE(WaitForTitles({L"U盘卫士"}));
    EXPECT_EQ(StoredList(), Texts{L"UsbGuard"});
}

// The lists come free only after the tool has left the machine: they follow once they do.
TEST_F(MyToolsTest, AToolThatHasGoneLeavesTheListOnceAnotherProgramLetsItBe) {
    // The uninstall program runs until its window is closed.
    EditCatalogFile(L"TrafficWatch.xml", "/unregister=TrafficWatch", "/title=Uninstall");
    OpenMyTools({L"TrafficWatch", L"UsbGuard"});
    const Element tile = MyTile(L"流量监控");
    std::optional<HeldTurn> other;
    auto meanwhile = std::async(std::launch::async, [&] {
        HWND program = nullptr;
        EXPECT_TRUE(WaitFor([&] { return program = ::FindWindowW(nullptr, L"Uninstall"); }));
        other.emplace();
        ::PostMessageW(program, WM_CLOSE, 0, 0);
    });
    Prompts().Answer(PromptControl::FirstButton);
    RequestDelete(L"TrafficWatch");
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    meanwhile.get();

    ASSERT_TRUE(WaitFor([] { return !win::IsFile(ProgramOf(L"TrafficWatch")); }));
    EXPECT_FALSE(WaitFor([&] { return TitleOf(tile) != L"正在删除…"; }, kLongerThanAnyOtherWait));
    EXPECT_EQ(StoredList(), (Texts{L"TrafficWatch", L"UsbGuard"}));
    other.reset();
    EXPECT_TRUE(WaitForTitles({L"U盘卫士"}));
    EXPECT_EQ(StoredList(), Texts{L"UsbGuard"});
    EXPECT_TRUE(WasReported(L"a=kitbay_delete&b=TrafficWatch"));
    EXPECT_EQ(Prompts().Texts(), Texts{L"您确定要删除流量监控吗？"});
}

TEST_F(MyToolsTest, EachKindOfToolLeavesTheListInItsOwnWay) {
    SetSetupSwitches(L"TwinFinder", "/time=100000");
    OpenMyTools({L"TwinFinder", L"VirusScan", L"GameBoost"});

    // Not installed yet: no question, and the install is cancelled.
    Click(MyTile(L"重复文件查找"));
    ASSERT_TRUE(WaitForProgress(MyTiles().at(0)));
    RequestDelete(L"TwinFinder");
    EXPECT_TRUE(WaitForTitles({L"木马查杀", L"游戏加速"}));
    EXPECT_TRUE(WaitFor([] { return !Kitbays::FindExecutorWindow(); }));

    // Part of the suite: it only leaves the list.
    Prompts().Answer(PromptControl::FirstButton);
    RequestDelete(L"VirusScan");
    EXPECT_TRUE(WaitForTitles({L"游戏加速"}));
    EXPECT_TRUE(win::IsFile(ProgramOf(L"VirusScan")));

    // With an uninstall program, which asks the page for the rest.
    Prompts().Answer(PromptControl::FirstButton);
    RequestDelete(L"GameBoost");
    EXPECT_TRUE(WaitFor([&] { return MyTiles().empty(); }));
    EXPECT_FALSE(win::IsFile(ProgramOf(L"GameBoost")));
    EXPECT_EQ(StoredList(), Texts{});
    EXPECT_TRUE(FindShownText(Container(), L"这里还没有工具"));
    Screenshot(L"my_tools_empty");
}

TEST_F(MyToolsTest, TheOrderOfTheTilesIsStoredForTheNextStart) {
    OpenMyTools({L"VirusScan", L"UsbGuard", L"GameBoost"});
    Drag(MyTile(L"木马查杀"), MyTile(L"游戏加速"));
    EXPECT_EQ(Titles(), (Texts{L"U盘卫士", L"游戏加速", L"木马查杀"}));
    EXPECT_FALSE(WasReported(L"a=function&b=VirusScan&d=run&g=Kitbay"));

    ScrollAndClick(SectionTile(L"硬盘体检"));
    EXPECT_EQ(Titles(), (Texts{L"硬盘体检", L"U盘卫士", L"游戏加速", L"木马查杀"}));
    EXPECT_EQ(StoredList(), (Texts{L"DiskHealth", L"UsbGuard", L"GameBoost", L"VirusScan"}));
}

TEST_F(MyToolsTest, AnUnreadableCatalogueLeavesTheListAlone) {
    WriteBytes(SuitePath(LR"(Config\kitbays\OstraKitbays.xml)"), "<broken");
    OpenMyTools({L"VirusScan", L"UsbGuard"});
    EXPECT_TRUE(MyTiles().empty());
    EXPECT_EQ(StoredList(), (Texts{L"VirusScan", L"UsbGuard"}));
}

}  // namespace
}  // namespace test
