// Command lines handed to the page interface, and the reminders that the page brings up.
#include <optional>

#include <gmock/gmock.h>

#include "page_fixture.h"
#include "support/editions.h"
#include "support/lists_turn.h"
#include "support/statistics.h"
#include "support/tools_log.h"
#include "support/ui_input.h"
#include "support/ui_screen.h"
#include "support/wait.h"
#include "win/path.h"
#include "win/rect.h"
#include "win/strings.h"
#include "win/window.h"

namespace test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// These ids are looked up with FindById beneath a given root, so each search sees just the part of
// the page or tile it was handed.
constexpr WORD kTileProgress = 2076;
constexpr WORD kDeleteButton = 2140;
constexpr WORD kEditMark = 9031;
constexpr WORD kTileCancel = 2220;
// The reminder is a window of its own. Its two ids are therefore also given to FindWindowRoot,
// which yields the root to search under.
constexpr WORD kReminderButton = 2502;
constexpr WORD kReminderClose = 2509;
constexpr WORD kShortcutRow = 2196;
constexpr WORD kShortcut = 2170;
constexpr WORD kShortcutName = 2172;
// Longer than any change of the lists waits for its turn, but for that of a tool that has gone.
constexpr auto kLongerThanAnyOtherWait = std::chrono::seconds(65);

// Feeds command lines straight into the page's OnPageCommand and then looks at the tabs, tiles,
// stored list, statistics and tools log for what came of them.
class PageCommands : public PageTest {
protected:
    // Lets the queued work run too.
    BOOL Command(const std::wstring& line) {
        // The answer is kept from before the queue is pumped. A case that must see the state
        // between the answer and the queued work calls OnPageCommand itself.
        const BOOL taken = Page().OnPageCommand(line.c_str(), 0, 0);
        PumpMessages();
        return taken;
    }

    // The count runs from the start of the case and is never reset, so expectations give totals
    // and not the requests of the latest command.
    size_t ShowRequests() {
        return std::ranges::count(Host().Notices(), L"showfunction", &UiHost::Notice::topic);
    }

    // The tile is taken by position because an installing tile shows no name. With no tiles, at(0)
    // throws and the case fails.
    bool FirstTileShows(WORD id) { return IsShown(FindById(MyTiles().at(0), id)); }
};

// Nothing is pumped between the command and the first look at the tile, which shows that the page
// answers before it lists or starts the tool. Option names and tool ids match in any case:
// "calculator" finds Calculator.
TEST_F(PageCommands, StartAnInstalledToolLaterAndPutItOnTheUsersList) {
    OpenPage();
    EXPECT_TRUE(Page().OnPageCommand(L"/FunName=calculator /g=Tray", 0, 0));
    EXPECT_FALSE(MyTile(L"计算器"));

    ASSERT_TRUE(WaitForToolsLog("Calculator.exe /title=计算器"));
    EXPECT_TRUE(win::IsSameObject(MyTile(L"计算器"), MyTiles().at(0)));
    EXPECT_THAT(StoredList(), Contains(L"Calculator"));
    // The value of /g ends up as g=Tray. A command without /g leaves that field empty, as in the
    // install case further down.
    EXPECT_THAT(ReadStatisticsWithoutVersion(), Contains(L"a=function&b=Calculator&d=run&g=Tray"));
    EXPECT_EQ(ShowRequests(), 0U);

    // An uninstall from outside leaves this mark, which holds for one command.
    ModuleKey().WriteDword(L"ForceUpdateDate", 1);
    // With the mark set, this command does not put its tool on the list, and the page writes the
    // mark back to 0.
    Command(L"/funname=DiskHealth");
    EXPECT_THAT(StoredList(), Not(Contains(L"DiskHealth")));
    EXPECT_EQ(ModuleKey().ReadDword(L"ForceUpdateDate"), 0U);
}

TEST_F(PageCommands, AToolWhoseProgramIsGoneIsReportedMissingAndNotAsStarted) {
    // The catalogue has to be changed before the page is built, since that is when it is loaded.
    EditCatalogFile(L"Calculator.xml", R"(AppPath="Tools\Calculator.exe")",
                    R"(AppPath="Tools\Gone.exe")");
    OpenPage();
    // The answer is arranged before the command because the prompt can come up while Command still
    // pumps messages.
    Prompts().Answer(PromptControl::FirstButton);
    EXPECT_TRUE(Command(L"/funname=Calculator /g=Tray"));
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_THAT(Prompts().Texts(),
                testing::ElementsAre(L"计算器的功能文件缺失，您可以重新安装Havrel！"));
    // The command was answered TRUE, yet no run is counted, so the return value does not tell
    // whether a tool started.
    EXPECT_THAT(ReadStatisticsWithoutVersion(), Not(Contains(HasSubstr(L"d=run"))));
}

TEST_F(PageCommands, InstallAMissingToolAndUpdateAnInstalledOneOnMyTools) {
    OpenPage();
    EXPECT_TRUE(Command(L"/funname=CameraGuard"));
    EXPECT_EQ(ShowRequests(), 1U);
    EXPECT_EQ(SelectedTab(), Tab::MyTools);
    // The new tool goes to the front of the list, which is why its tile is the first one while it
    // installs.
    EXPECT_TRUE(FirstTileShows(kTileProgress));
    EXPECT_THAT(StoredList(), Contains(L"CameraGuard"));
    EXPECT_EQ(ModuleKey().ReadDword(L"1005"), 1U) << "Its new mark counts as seen";
    EXPECT_THAT(ReadStatisticsWithoutVersion(), Contains(L"a=function&b=CameraGuard&d=install&g="));
    ASSERT_TRUE(WaitForToolsLog("CameraGuard.exe"));

    // No blank stands between the two options: a slash is enough to begin the next one. ZipTool is
    // installed already, so /update=1 is what makes its setup run and leave version 2.0.0.0.
    EXPECT_TRUE(Command(L"/update=1/funname=ZipTool"));
    ASSERT_TRUE(WaitForToolsLog("ZipTool.exe"));
    EXPECT_THAT(ReadUtf16(SuitePath(L"Tools\\ZipTool.ver")), HasSubstr(L"2.0.0.0"));
}

// The new tile starts the install itself, whose first report comes back at once.
TEST_F(PageCommands, InstallAMissingToolUnderAModeWithTheLookOfThatMode) {
    // The long setup time keeps the install running, so the tile is still in its progress state
    // when it is examined.
    SetSetupSwitches(L"CameraGuard", "/time=100000");
    OpenPage();
    // Each mode is paired with the mark that it puts on a tile: the delete button for manage mode,
    // the edit mark for edit mode.
    for (const auto& [mode, mark] : {std::pair{L"/funname=editkitbay", kDeleteButton},
                                     std::pair{L"/funname=modifykitbay_quickentry", kEditMark}}) {
        Command(mode);
        Command(L"/funname=CameraGuard");
        EXPECT_TRUE(FirstTileShows(kTileProgress));
        EXPECT_TRUE(FirstTileShows(mark));
        // An installing tile under a mode shows its progress and the mode's mark, but not the
        // cancel button.
        EXPECT_FALSE(FirstTileShows(kTileCancel));
        // Takes the tool off again and ends its install, so that the second round also begins with
        // a missing tool.
        Command(L"/rmtool=CameraGuard");
        // Hiding the page ends the mode.
        Page().Hide(0, 0);
        Page().Show(0, 0);
    }
}

TEST_F(PageCommands, HandAModuleToItsUpdaterWithoutShowingThePage) {
    OpenPage();
    // The text is: a" /sectionid=Evil
    EXPECT_TRUE(Command(L"/funname=DiskMap /moduleupate=1 /execarg=YSIgL3NlY3Rpb25pZD1Fdmls"));
    // The decoded text holds a quote, which is passed on as \" inside the quoted argument. The
    // whole text thus stays one argument, and the /sectionid within it does not take the place of
    // the real one.
    EXPECT_TRUE(WaitForToolsLog(
        R"(ModuleUpdate.exe /updateid=DiskMap /sectionid=DiskMap /execarg="a\" /sectionid=Evil")"));
    EXPECT_THAT(StoredList(), Contains(L"DiskMap"));
    // The tool joins the list, but the page neither asks to be shown nor leaves its first tab.
    EXPECT_EQ(ShowRequests(), 0U);
    EXPECT_EQ(SelectedTab(), Tab::Featured);
}

TEST_F(PageCommands, TellTheModuleUpdaterWhatTheSupplementSaysInARecentSuite) {
    // The gate is opened before the page is built, and the page is not shown at all in this case.
    OpenGate(Gate::Zefa);
    BuildPage();
    // The line names HeatWatch and has no /execarg. The updater is nevertheless started for
    // HardwareInfo with /page=heat, so both come from elsewhere than the command.
    EXPECT_TRUE(Command(L"/funname=HeatWatch /moduleupate=1 /searchtool=1"));
    EXPECT_TRUE(
        WaitForToolsLog(R"(/updateid=HardwareInfo /sectionid=HardwareInfo /execarg="/page=heat")"));
}

TEST_F(PageCommands, RemoveAToolFromTheListAndCancelItsInstall) {
    SetSetupSwitches(L"StickyNote", "/time=100000");
    OpenPage();
    // This line is answered TRUE but leaves UsbGuard on the list, unlike the /rmtool that stands
    // alone below.
    EXPECT_TRUE(Command(L"/funname=kitbay /rmtool=UsbGuard"));
    EXPECT_THAT(StoredList(), Contains(L"UsbGuard"));

    // A removal by itself is answered FALSE although it is carried out. The tile, the list and the
    // file have to be checked instead of the answer.
    EXPECT_FALSE(Command(L"/rmtool=\"UsbGuard\""));
    EXPECT_TRUE(WaitFor([&] { return !MyTile(L"U盘卫士"); }));
    EXPECT_THAT(StoredList(), Not(Contains(L"UsbGuard")));
    // Removing a tool takes it off the list and leaves its program on the disk.
    EXPECT_TRUE(win::IsFile(SuitePath(L"Tools\\UsbGuard.exe")));

    // The executor takes one task at a time, so the second tool waits for the first to be
    // cancelled.
    Command(L"/funname=StickyNote");
    // One line does both: it drops StickyNote, written here in lower case, and installs PadTest.
    // That PadTest.exe appears within the wait is the proof of the cancel, for StickyNote's own
    // setup would still be running.
    EXPECT_TRUE(Command(L"/rmtool=stickynote /funname=PadTest"));
    EXPECT_TRUE(WaitFor([] { return win::IsFile(SuitePath(L"Tools\\PadTest.exe")); }));
    EXPECT_THAT(StoredList(), Not(Contains(L"StickyNote")));
}

// The tool has gone already, and another program keeps the lists' turn: the page goes on, every
// tile of the tool says that it is on its way out and no road acts on it, and the tool leaves once
// the lists may change.
TEST_F(PageCommands, RemoveAToolWhileAnotherProgramKeepsTheLists) {
    // The tool is put on both lists so that it has a tile as well as a shortcut, and both can be
    // checked for the removal text.
    StoreList({L"UsbGuard", L"ZipTool"});
    StoreList({L"UsbGuard"}, L"EntryTools");
    OpenPage();
    // An optional lets the case give the turn back in the middle, with reset, instead of at the
    // end of the scope.
    std::optional<HeldTurn> other(std::in_place);
    Command(L"/rmtool=UsbGuard");
    ClickTab(Tab::MyTools);
    EXPECT_EQ(SelectedTab(), Tab::MyTools);
    ASSERT_TRUE(WaitFor([&] { return MyTile(L"正在删除…"); }));
    // UsbGuard is the sole entry of EntryTools, so the first shortcut is its own.
    const auto shortcut = FindAllById(Find(kShortcutRow), kShortcut).at(0);
    EXPECT_EQ(TextOf(FindById(shortcut, kShortcutName)), L"正在删除…");
    Prompts().Answer(PromptControl::FirstButton);
    Command(L"/funname=UsbGuard");
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_EQ(Prompts().Texts(), std::vector<std::wstring>{L"U盘卫士正在删除，请稍后再试！"});
    // The stored list still names the tool while the turn is held; just the look of the tiles has
    // changed.
    EXPECT_THAT(StoredList(), Contains(L"UsbGuard"));
    EXPECT_FALSE(::FindWindowW(L"HavrelSampleTool", L"U盘卫士"));
    other.reset();
    // One tile is left, that of ZipTool. Checking the count as well rules out a tile that merely
    // changed its text back.
    EXPECT_TRUE(WaitFor([&] { return !MyTile(L"正在删除…") && MyTiles().size() == 1; }));
    EXPECT_THAT(StoredList(), Not(Contains(L"UsbGuard")));
}

TEST_F(PageCommands, OpenManageModeUnlessAPromptOrAModeIsUp) {
    OpenPage();
    ::EnableWindow(Host().Handle(), FALSE);
    // A disabled host window is the state that a modal prompt leaves its owner in. The command is
    // still answered TRUE, but it asks for nothing to be shown.
    EXPECT_TRUE(Command(L"/funname=editkitbay"));
    EXPECT_EQ(ShowRequests(), 0U);
    ::EnableWindow(Host().Handle(), TRUE);

    Command(L"/funname=EditKitbay /update=1");
    EXPECT_EQ(SelectedTab(), Tab::MyTools);
    EXPECT_TRUE(FirstTileShows(kDeleteButton));

    // Once manage mode is on, neither command switches to another mode: the delete button stays.
    for (const wchar_t* line : {L"/funname=editkitbay", L"/funname=modifykitbay_quickentry"}) {
        Command(line);
        EXPECT_TRUE(FirstTileShows(kDeleteButton));
    }
    // One request from opening the mode and two from the loop; the command sent to the disabled
    // window added none.
    EXPECT_EQ(ShowRequests(), 3U);
}

TEST_F(PageCommands, OpenEditMode) {
    OpenPage();
    // The line lacks the leading slash and is understood all the same.
    Command(L"funname=modifykitbay_quickentry");
    EXPECT_EQ(SelectedTab(), Tab::MyTools);
    EXPECT_TRUE(IsShown(FindById(MyTile(L"U盘卫士"), kEditMark)));
}

TEST_F(PageCommands, OpenTheFirstTabAndNoModeForAnEmptyList) {
    // Stored before the page opens, so the page starts out with no tiles at all.
    StoreList({});
    OpenPage();
    ClickTab(Tab::Games);
    Command(L"/funname=editkitbay");
    EXPECT_EQ(SelectedTab(), Tab::Featured);

    // Puts a first tile on the list. Its missing delete button shows that the earlier command left
    // no mode waiting to take effect.
    Command(L"/funname=Calculator");
    EXPECT_FALSE(FirstTileShows(kDeleteButton));
}

TEST_F(PageCommands, AnswerTheTabSwitchOnlyWhileThePageIsShown) {
    BuildPage();
    // The command is recognised on a hidden page too, but the host gets no data for it.
    EXPECT_TRUE(Command(Kitbays::kTabSwitchCommand));
    EXPECT_TRUE(Host().ReceivedCopyData().empty());

    Page().Show(0, 0);
    ClickTab(Tab::Network);
    // Letter case does not matter, while a single trailing blank makes the line a different one
    // that is refused.
    EXPECT_TRUE(Command(win::ToUpper(Kitbays::kTabSwitchCommand)));
    EXPECT_FALSE(Command(Kitbays::kTabSwitchCommand + std::wstring(L" ")));
    EXPECT_EQ(Host().ReceivedCopyData().size(), 2U);
    EXPECT_EQ(SelectedTab(), Tab::Network);
}

TEST_F(PageCommands, SurviveAnyLine) {
    OpenPage();
    const auto before = StoredList();
    EXPECT_FALSE(Page().OnPageCommand(nullptr, 0, 0));
    // Five beginnings, each sent alone and with seven fillers, make forty lines. The last filler
    // is half of a surrogate pair, which is no character by itself, and the last beginning opens a
    // quote that may stay unclosed.
    for (const std::wstring start :
         {L"", L"/funname=", L"/rmtool=", L"/execarg=", L"/funname=\""}) {
        EXPECT_FALSE(Command(start));
        for (const wchar_t filler : {L'a', L'/', L'"', L'=', L' ', L'%', L'\xD800'}) {
            EXPECT_FALSE(Command(start + std::wstring(32000, filler)));
        }
    }
    EXPECT_EQ(StoredList(), before);

    // The unclosed quote does not hide the tool's id. The % and ! are outside the Base64 alphabet,
    // so no /execarg is passed on; the line end in the expected text proves that nothing follows
    // the section.
    EXPECT_TRUE(Command(L"/funname=\"DiskMap /moduleupate=1 /execarg=\"%!=A"));
    EXPECT_TRUE(WaitForToolsLog("ModuleUpdate.exe /updateid=DiskMap /sectionid=DiskMap\n"));
}

TEST_F(PageCommands, RefuseABannedToolWithItsMessage) {
    OpenGate(Gate::NewUi);
    BanTool(L"计算器");
    BuildPage();
    // The handler runs while the prompt is up, so it has to click a button itself for the prompt
    // to go away.
    Prompts().OnNext([](const Prompt& prompt) {
        EXPECT_EQ(prompt.Caption(), L"Havrel 企业管理版");
        EXPECT_EQ(prompt.Text(), L"计算器已被管理员禁止使用！");
        prompt.Click(PromptControl::FirstButton);
    });
    Command(L"/funname=Calculator");
    ASSERT_TRUE(Prompts().WaitUntilAnswered());

    // A second tool is started and waited for before looking for the first. An immediate look
    // could pass merely because a start had not been logged yet.
    Command(L"/funname=DiskHealth");
    ASSERT_TRUE(WaitForToolsLog("DiskHealth.exe"));
    EXPECT_FALSE(WasStarted(L"Calculator"));
    EXPECT_THAT(StoredList(), Not(Contains(L"Calculator")));
}

// Differs from the case above in that Gate::NewUi stays closed, and the same ban then has no
// effect.
TEST_F(PageCommands, AskNobodyAboutBansInAnOlderSuite) {
    BanTool(L"计算器");
    OpenPage();
    Command(L"/funname=Calculator");
    EXPECT_TRUE(WaitForToolsLog("Calculator.exe"));
}

using Reminder = PageCommands;

TEST_F(Reminder, UpdatesTheToolWhoseTileWasClicked) {
    OpenPage();
    // ZipTool has an update waiting, so a click on its tile brings up the reminder instead of
    // starting the tool.
    ScrollAndClick(MyTile(L"解压缩"));
    EXPECT_FALSE(WasStarted(L"ZipTool"));

    Click(FindById(FindWindowRoot(kReminderButton), kReminderButton));
    ASSERT_TRUE(WaitForToolsLog("ZipTool.exe"));
    EXPECT_THAT(ReadUtf16(SuitePath(L"Tools\\ZipTool.ver")), HasSubstr(L"2.0.0.0"));
}

// The second click of a double click on what closes a window is aimed at that window too.
class ClosingDoubleClick : public PageCommands {
protected:
    // Moves the page so that one of its tabs lies under the control, and double-clicks that.
    void DoubleClickOverATab(ElementRef control) {
        // The helper tells a click that fell through by a change of tab. It would notice nothing
        // if the Security tab were selected from the start.
        const std::optional<Tab> before = SelectedTab();
        ASSERT_NE(before, Tab::Security);
        const HWND window = WindowOf(control);
        const POINT target = ScreenPointOf(control);
        // The window moves by the distance between the two points. With the control at (500, 300)
        // and the tab at (200, 100) it moves by (300, 200), which puts the tab exactly beneath the
        // control.
        const POINT tab = ScreenPointOf(TabItem(Tab::Security));
        win::MoveWindowTo(Host().Handle(), win::Offset(win::WindowRect(Host().Handle()),
                                                       target.x - tab.x, target.y - tab.y));
        // Makes sure that the closing window still lies on top after the move; otherwise the first
        // click would already hit the page.
        ASSERT_EQ(::WindowFromPoint(target), window);

        MoveMouse(target);
        // The first click closes the window, so the second one lands where nothing but the page is
        // left.
        for (int click = 0; click < 2; ++click) {
            PressMouse();
            ReleaseMouse();
        }
        EXPECT_FALSE(::IsWindowVisible(window));
        EXPECT_EQ(SelectedTab(), before);

        // Beyond where a double click may wander, a click is the user's own.
        ClickAt({target.x + 2 * ::GetSystemMetrics(SM_CXDOUBLECLK), target.y});
        // Also proves that the tab really was beneath the control, without which the check before
        // it would mean little.
        EXPECT_EQ(SelectedTab(), Tab::Security);
    }

    void DoubleClickTheReminderCross() {
        OpenPage();
        ScrollAndClick(MyTile(L"解压缩"));
        DoubleClickOverATab(FindById(FindWindowRoot(kReminderClose), kReminderClose));
    }
};

TEST_F(ClosingDoubleClick, OfTheRemindersCrossReachesNothingBeneath) {
    DoubleClickTheReminderCross();
}

TEST_F(ClosingDoubleClick, OfTheRemindersCrossReachesNothingBeneathAtALargerScale) {
    // The check itself runs where RerunAtScale answers false.
    if (!RerunAtScale(150)) {
        DoubleClickTheReminderCross();
    }
}

TEST_F(ClosingDoubleClick, OfAPromptsButtonReachesNothingBeneath) {
    EditCatalogFile(L"Calculator.xml", R"(AppPath="Tools\Calculator.exe")",
                    R"(AppPath="Tools\Gone.exe")");
    OpenPage();
    // The double click is made from inside the handler, as the prompt exists just until its button
    // is clicked.
    Prompts().OnNext([&](const Prompt& prompt) {
        DoubleClickOverATab(prompt.Control(PromptControl::FirstButton));
    });
    Command(L"/funname=Calculator");
    EXPECT_TRUE(Prompts().WaitUntilAnswered());
}

TEST_F(Reminder, OutlivesTheTileThatOpenedIt) {
    // The probe stands in for the suite's main program and leaves a .trace file beside itself, by
    // which its start can be recognised.
    CopyFileTo(FixturePath(L"signed\\probe.exe"), SuitePath(L"Havrel.exe"));
    OpenPage();
    ScrollAndClick(MyTile(L"解压缩"));
    Command(L"/rmtool=ZipTool");
    ASSERT_TRUE(WaitFor([&] { return !MyTile(L"解压缩"); }));

    // The tile is gone by now, so the button must work from what the reminder itself holds.
    Click(FindById(FindWindowRoot(kReminderButton), kReminderButton));
    EXPECT_TRUE(WaitFor([] { return win::IsFile(SuitePath(L"Havrel.exe.trace")); }));
}

}  // namespace
}  // namespace test
