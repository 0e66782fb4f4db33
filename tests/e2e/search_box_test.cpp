// The search box and the hot links on the real page, by real keys and clicks.
#include <shlobj.h>

#include <algorithm>

#include <gmock/gmock.h>
#include <kitbay/executor.h>
#include <ostra/input_method.h>

#include "page_fixture.h"
#include "support/files.h"
#include "support/statistics.h"
#include "support/ui_input.h"
#include "support/ui_screen.h"
#include "support/wait.h"
#include "win/handle.h"
#include "win/path.h"
#include "win/rect.h"
#include "win/strings.h"

namespace test {
namespace {

using ostra::ImeRecord;
using testing::ElementsAre;
using Texts = std::vector<std::wstring>;

constexpr WORD kSearchArea = 2221;
constexpr WORD kEditHost = 2222;
constexpr WORD kClearButton = 2223;
// The tab list in page_fixture.cpp has the same number. The two do not meet, because rows are
// looked up under the root of the list's own window.
constexpr WORD kRowContainer = 2224;
constexpr WORD kRowTemplate = 2225;
constexpr WORD kHotLinks = 2245;
constexpr UINT kMessageSearchChosen = 0x7F2;

// The staged input program. Cases that remove it make the page fall back on its plain edit.
std::wstring ProgramSource() {
    return SuitePath(LR"(Utils\SimpleIME.exe)");
}

// Where the page keeps the copy that it runs, under the user's application data.
std::wstring ProgramCopy() {
    wchar_t appData[MAX_PATH]{};
    ::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData);
    return win::JoinPath(appData, LR"(Havrel\Wareden\SimpleIME.exe)");
}

long CountEvents(std::wstring_view type) {
    return std::ranges::count_if(ReadStatisticsWithoutVersion(), [type](const std::wstring& query) {
        // The event's name stands last in the query, so comparing the end is enough.
        return query.ends_with(type);
    });
}

// Whatever process the window belongs to.
std::wstring TextIn(HWND window) {
    // The system carries WM_GETTEXT across processes, whereas GetWindowText does not fetch the
    // text of another process's control. Text beyond MAX_PATH - 1 characters is cut.
    wchar_t text[MAX_PATH]{};
    ::SendMessageW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
    return text;
}

void PutOnClipboard(const std::wstring& text) {
    // An edit control that is not shown does the clipboard work: it is created with the text,
    // selects all of it and copies it.
    const HWND scratch =
        ::CreateWindowW(L"EDIT", text.c_str(), 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ::SendMessageW(scratch, EM_SETSEL, 0, -1);
    ::SendMessageW(scratch, WM_COPY, 0, 0);
    ::DestroyWindow(scratch);
}

class SearchBox : public PageTest {
protected:
    // The edit is the child of a background window in the host. Without that window the result is
    // null.
    HWND Edit() {
        return ::GetWindow(::FindWindowExW(Host().Handle(), nullptr, L"KitbayEditBkWnd", nullptr),
                           GW_CHILD);
    }
    // The program's window sits inside the edit, and its input is the child of that window. Null
    // means that the program is not in the box.
    HWND ProgramInput() { return ::GetWindow(::GetWindow(Edit(), GW_CHILD), GW_CHILD); }
    bool WaitForText(const std::wstring& text) {
        // The input is looked up anew at each try, since the program can arrive or leave during
        // the wait.
        return WaitFor([&] { return TextIn(ProgramInput() ? ProgramInput() : Edit()) == text; });
    }

    // A failed assertion ends just this helper and not the case that called it.
    void ClickBox() {
        Click(Find(kEditHost));
        ASSERT_TRUE(WaitForFocusInBox());
    }
    bool WaitForFocusInBox() {
        // The staged file decides whose focus is awaited. Cases in which that file exists but does
        // not end up in the box therefore click the box directly.
        const bool hasProgram = win::IsFile(ProgramSource());
        return WaitFor([&] { return ::GetFocus() == (hasProgram ? ProgramInput() : Edit()); });
    }
    void ClickBesideBox() { ClickAt({PointOfBox().x + 550, PointOfBox().y}); }
    POINT PointOfBox() const { return ScreenPointOf(Find(kEditHost)); }
    // What the screen shows along the middle of the box.
    std::vector<COLORREF> BoxOnScreen() {
        PumpMessages();
        // Mapping two points converts both corners of the rectangle to the screen. Reading from
        // the screen also takes in what the other process paints.
        RECT box = RectOf(Find(kEditHost));
        ::MapWindowPoints(Host().Handle(), nullptr, reinterpret_cast<POINT*>(&box), 2);
        const win::WindowDc screen;
        std::vector<COLORREF> pixels;
        for (LONG x = box.left; x < box.right; ++x) {
            pixels.push_back(::GetPixel(screen.Get(), x, win::Center(box).y));
        }
        return pixels;
    }

    // The box must hold exactly this text afterwards, so it has to be empty, or its text selected,
    // beforehand.
    void Type(const std::wstring& text) {
        TypeText(text);
        ASSERT_TRUE(WaitForText(text));
    }

    // Null while the list is closed.
    static Element List() { return FindById(FindWindowRoot(kRowTemplate), kRowContainer); }
    static bool WaitForRows(const Texts& names) {
        // Compares the names and their order, so an extra row fails as well.
        return WaitFor([&] { return ShownTexts(List()) == names; });
    }
    static bool WaitForListToClose() {
        return WaitFor([] { return !List(); });
    }
    static bool WaitForStart(std::wstring_view ids) {
        return WaitFor([&] { return WasStarted(ids); });
    }

    // Data and size are passed separately so that a case can send a size that does not fit. For a
    // null pointer the type is given as void.
    template <class Data = void>
    LRESULT SendRecord(ImeRecord kind, const Data* data, DWORD size) {
        COPYDATASTRUCT record{static_cast<ULONG_PTR>(kind), size, const_cast<Data*>(data)};
        return ::SendMessageW(Edit(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
    }
    LRESULT SendKey(UINT32 key) { return SendRecord(ImeRecord::Key, &key, sizeof key); }
};

enum class Typing { InTheEdit, InTheProgram };

// Runs every case twice, once with the page's own edit and once with the input program.
class SearchByKeys : public SearchBox, public testing::WithParamInterface<Typing> {
protected:
    SearchByKeys() {
        // The constructor runs before the case opens the page, so the page finds no program to
        // use.
        if (GetParam() == Typing::InTheEdit) {
            RemovePath(ProgramSource());
        }
    }

    void OpenAndType(const std::wstring& text) {
        OpenPage();
        ClickBox();
        Type(text);
    }
};

INSTANTIATE_TEST_SUITE_P(Typed, SearchByKeys,
                         testing::Values(Typing::InTheEdit, Typing::InTheProgram),
                         [](const auto& info) {
                             return info.param == Typing::InTheEdit ? "InTheEdit" : "InTheProgram";
                         });

TEST_P(SearchByKeys, MovesThroughTheMatchesAndStartsTheChosenTool) {
    OpenAndType(L"tj");
    // Latin letters match the initials of the pinyin syllables: tj stands for 体检, ti jian. Both
    // tools have that word in their names.
    ASSERT_TRUE(WaitForRows({L"硬盘体检", L"无线体检"}));
    EXPECT_TRUE(IsShown(Find(kClearButton)));

    // The first row is selected from the beginning, so the first Down reaches the second row. The
    // next Down wraps to the top, and Up wraps the other way. Each step puts the selected name in
    // the box.
    for (const auto& [key, name] :
         {std::pair(VK_DOWN, L"无线体检"), std::pair(VK_DOWN, L"硬盘体检"),
          std::pair(VK_UP, L"无线体检"), std::pair(VK_UP, L"硬盘体检")}) {
        PressKey(key);
        ASSERT_TRUE(WaitForText(name));
    }
    // The names written by the arrow keys start no new search, or just one row would be left here.
    EXPECT_THAT(ShownTexts(List()), ElementsAre(L"硬盘体检", L"无线体检"));

    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitForStart(L"DiskHealth"));
    EXPECT_FALSE(List());
    EXPECT_EQ(StoredList().front(), L"DiskHealth");
    EXPECT_TRUE(MyTile(L"硬盘体检"));
    // Starting an installed tool puts it at the front of the list but does not change the tab,
    // unlike an install.
    EXPECT_EQ(SelectedTab(), Tab::Featured);
    EXPECT_EQ(CountEvents(L"kitbay_shuru"), 1);
    EXPECT_EQ(CountEvents(L"kitbay_clicktj"), 1);
}

TEST_P(SearchByKeys, InstallsAMissingToolWhoseRowIsClicked) {
    SetSetupSwitches(L"TwinFinder", "/time=0");
    OpenAndType(L"文件");
    ASSERT_TRUE(WaitForRows({L"文件加密", L"文件恢复", L"文件粉碎", L"重复文件查找"}));

    // The last of the four rows is TwinFinder, which is not installed yet.
    Click(ChildrenOf(List()).back());
    EXPECT_FALSE(List());
    EXPECT_TRUE(WaitForText(L"重复文件查找"));
    EXPECT_EQ(SelectedTab(), Tab::MyTools);
    EXPECT_EQ(StoredList().front(), L"TwinFinder");
    EXPECT_TRUE(WaitFor([] { return win::IsFile(SuitePath(LR"(Tools\TwinFinder.exe)")); }));
}

TEST_P(SearchByKeys, SearchesAfterEveryChangeOfTheText) {
    OpenPage();
    ClickBox();
    PutOnClipboard(L"硬盘体检");
    ::SendMessageW(::GetFocus(), WM_PASTE, 0, 0);
    ASSERT_TRUE(WaitForRows({L"硬盘体检"}));

    // Removes the first two characters of 硬盘体检. What is left, 体检, matches both tools.
    for (const WORD key : {VK_HOME, VK_DELETE, VK_DELETE}) {
        PressKey(key);
    }
    ASSERT_TRUE(WaitForRows({L"硬盘体检", L"无线体检"}));

    // Two more deletions empty the box, which closes the list and hides the clear button.
    PressKey(VK_DELETE);
    PressKey(VK_DELETE);
    ASSERT_TRUE(WaitForListToClose());
    EXPECT_FALSE(IsShown(Find(kClearButton)));

    // No name holds this, but a description does.
    Type(L" 故障隐患 ");
    // The blanks around the words do not stop the match.
    EXPECT_TRUE(WaitForRows({L"硬盘体检"}));
}

TEST_P(SearchByKeys, KeepsItsTextWhenLeftAndLosesItWhenClearedOrHidden) {
    OpenAndType(L"计算器");
    ASSERT_TRUE(WaitForRows({L"计算器"}));
    ClickBesideBox();
    // Leaving the box closes the list and ends the program's stay in it. The text is then found in
    // the page's own edit.
    ASSERT_TRUE(WaitFor([&] { return !List() && !ProgramInput(); }));
    EXPECT_EQ(TextIn(Edit()), L"计算器");

    Click(Find(kClearButton));
    EXPECT_EQ(TextIn(Edit()), L"");
    EXPECT_FALSE(IsShown(Find(kClearButton)));

    ClickBox();
    Type(L"jsq");
    ASSERT_TRUE(WaitForRows({L"计算器"}));
    Page().Hide(0, 0);
    EXPECT_FALSE(List());
    // While the page is hidden, the edit is parked below the lower border of the host's window.
    EXPECT_GT(win::WindowRect(Edit()).top, win::WindowRect(Host().Handle()).bottom);

    Page().Show(0, 0);
    EXPECT_FALSE(IsShown(Find(kClearButton)));
    // The tab switch command comes after Show, and by then the edit has to be back over its place,
    // with the old text gone.
    Page().OnPageCommand(Kitbays::kTabSwitchCommand, 0, 0);
    EXPECT_TRUE(win::Contains(win::WindowRect(Edit()), PointOfBox()));
    EXPECT_TRUE(WaitForText(L""));
}

TEST_P(SearchByKeys, KeepsTheFocusAfterItsClearButtonAndShowsTheHintWhenLeftEmpty) {
    OpenPage();
    const std::vector<COLORREF> hint = BoxOnScreen();
    // The row of pixels must hold more than one colour. A blank box would make the later
    // comparisons with the hint worthless.
    ASSERT_NE(std::ranges::count(hint, hint.front()), std::ssize(hint));
    ClickBox();
    ClickBesideBox();
    EXPECT_TRUE(WaitFor([&] { return BoxOnScreen() == hint; }));

    ClickBox();
    Type(L"jsq");
    ASSERT_TRUE(WaitForRows({L"计算器"}));
    Click(Find(kClearButton));
    // The focus has to return to the box without another click, so that typing can go straight on.
    ASSERT_TRUE(WaitForFocusInBox());
    Type(L"tj");
    EXPECT_TRUE(WaitForRows({L"硬盘体检", L"无线体检"}));

    Click(Find(kClearButton));
    ClickBesideBox();
    EXPECT_TRUE(WaitFor([&] { return BoxOnScreen() == hint; }));
}

TEST_P(SearchByKeys, TakesTheTextAsAnExactNameWhileTheListIsClosed) {
    OpenAndType(L"没有这个");
    PressKey(VK_RETURN);
    // Return on a text that matches no tool is still counted, and the text stays in the box.
    ASSERT_TRUE(WaitFor([] { return CountEvents(L"kitbay_clicktj") == 1; }));
    EXPECT_TRUE(WaitForText(L"没有这个"));

    Click(Find(kClearButton));
    ClickBox();
    // The lower-case u must find U盘卫士. Leaving and coming back closes the list first, so Return
    // has no selected row to go by and takes the text as the name.
    Type(L"u盘卫士");
    ClickBesideBox();
    ASSERT_TRUE(WaitFor([&] { return !List() && !ProgramInput(); }));
    ClickBox();
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitForStart(L"UsbGuard"));
}

TEST_P(SearchByKeys, OpensTheSelectedOneOfTwoToolsWithTheSameName) {
    // Gives DiskHealth the name of Calculator. The name alone can no longer tell them apart, so
    // Return has to go by the selected row, here the second.
    EditCatalogFile(L"DiskHealth.xml", "Name=\"硬盘体检\"", "Name=\"计算器\"");
    OpenAndType(L"jsq");
    ASSERT_TRUE(WaitForRows({L"计算器", L"计算器"}));
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitForStart(L"DiskHealth"));
}

TEST_P(SearchByKeys, SurvivesAPromptThatClosesTheListUnderTheClickedRow) {
    EditCatalogFile(L"DiskHealth.xml", R"(AppPath="Tools\DiskHealth.exe")",
                    R"(AppPath="Tools\Gone.exe")");
    OpenAndType(L"yptj");
    ASSERT_TRUE(WaitForRows({L"硬盘体检"}));
    // The handler holds the prompt open until the list has closed. The page thus returns from the
    // prompt into the handling of a click whose row is gone.
    Prompts().OnNext([](const Prompt& prompt) {
        EXPECT_TRUE(WaitForListToClose());
        prompt.Click(PromptControl::FirstButton);
    });
    Click(ChildrenOf(List()).front());
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_TRUE(WaitForText(L"硬盘体检"));
    EXPECT_EQ(CountEvents(L"kitbay_clicktj"), 1);
}

TEST_P(SearchByKeys, WorksInAPageThatWasBuiltAgain) {
    OpenAndType(L"tj");
    // Replaces the page while its list is open, and puts the new one 40 units lower.
    BuildPage({0, 40, 920, 508});
    Page().Show(0, 0);
    EXPECT_FALSE(List());
    // A single set of hot links under the host's root shows that the first page's controls are
    // gone.
    EXPECT_EQ(FindAllById(Host().Root(), kHotLinks).size(), 1U);

    ClickBox();
    Type(L"jsq");
    ASSERT_TRUE(WaitForRows({L"计算器"}));
    EXPECT_GT(win::WindowRect(WindowOf(List())).top, PointOfBox().y);
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitForStart(L"Calculator"));
}

class SearchAfterAFailure : public SearchBox {
protected:
    // No prompt offers a retry during a drag, so the failure stays.
    void FailWithoutPrompt(const wchar_t* ids) {
        const POINT tile = ScreenPointOf(MyTiles().front());
        // The drag is begun and left open; the mouse button is released after the state record has
        // been handled.
        DragWithoutDrop(MyTiles().front(), {tile.x + 10, tile.y});
        Kitbays::SendRecord(Kitbays::FindPageNotifyWindow(), Kitbays::COPYDATA_TOOL_STATE,
                            Kitbays::MakeStateRecord(ids, Kitbays::InstallState::Failed),
                            Kitbays::kExecutorSendTimeoutMs);
        PumpMessages();
        ReleaseMouse();
    }

    void StartAToolWhoseInstallFailed(std::wstring_view screenshot) {
        RemovePath(ProgramSource());
        // DiskHealth is not on the stored list, so its failure is reported for a tool without a
        // tile.
        StoreList({L"VirusScan", L"UsbGuard"});
        OpenPage();
        ClickTab(Tab::MyTools);
        FailWithoutPrompt(L"DiskHealth");
        ClickBox();
        Type(L"硬盘");
        ASSERT_TRUE(WaitForRows({L"硬盘体检"}));
        PressKey(VK_RETURN);
        ASSERT_TRUE(WaitForStart(L"DiskHealth"));
        ::SetForegroundWindow(Host().Handle());
        // The started tool may have come to the front, so the host is raised before its tab is
        // clicked.
        ClickTab(Tab::MyTools);
        // The name is all that the tile may show, with nothing left of the failure.
        EXPECT_EQ(ShownTexts(MyTiles().front()), Texts{L"硬盘体检"});
        Screenshot(screenshot);
    }
};

TEST_F(SearchAfterAFailure, StartsAToolWhoseLastInstallFailedWithAPlainTile) {
    StartAToolWhoseInstallFailed(L"search_start_after_failure");
}

TEST_F(SearchAfterAFailure, StartsAToolWhoseLastInstallFailedAtALargerScale) {
    if (!RerunAtScale(150)) {
        StartAToolWhoseInstallFailed(L"search_start_after_failure_150");
    }
}

TEST_F(SearchBox, TakesTheFocusFromItsWordsAndNotFromTheRestOfItsFrame) {
    RemovePath(ProgramSource());
    OpenPage();
    const RECT area = RectOf(Find(kSearchArea));
    // A point 16 pixels inside the left border of the frame, at mid-height and outside the words.
    POINT magnifier{area.left + 16, win::Center(area).y};
    ::ClientToScreen(Host().Handle(), &magnifier);
    ClickAt(magnifier);
    PumpMessages();
    EXPECT_NE(::GetFocus(), Edit());
    ClickBox();
}

TEST_F(SearchBox, ScrollsALongListThatStaysUnderTheBox) {
    if (RerunAtScale(150)) {
        return;
    }
    RemovePath(ProgramSource());
    OpenPage();
    Screenshot(L"search_empty_150");
    ClickBox();
    Type(L"j");
    const std::vector<Element> rows = ChildrenOf(List());
    // The list shows ten rows at most, so it takes more than ten to make it scroll.
    ASSERT_GT(rows.size(), 10U);
    Screenshot(L"search_list_150");

    RECT box = RectOf(Find(kSearchArea));
    ::MapWindowPoints(Host().Handle(), nullptr, reinterpret_cast<POINT*>(&box), 2);
    const RECT list = win::WindowRect(WindowOf(List()));
    EXPECT_NEAR(list.left, box.left, 1);
    EXPECT_NEAR(list.right, box.right, 1);
    EXPECT_GE(list.top, box.bottom);
    EXPECT_EQ(win::Height(list), 10 * win::Height(RectOf(rows.front())));

    // Up wraps from the first row to the last, which scrolls until its lower edge meets that of
    // the list. The wheel then leaves it there, and Down wraps back to the top.
    PressKey(VK_UP);
    EXPECT_EQ(RectOf(rows.back()).bottom, win::Height(list));
    Wheel(List(), 5);
    EXPECT_EQ(RectOf(rows.back()).bottom, win::Height(list));
    PressKey(VK_DOWN);
    EXPECT_EQ(RectOf(rows.front()).top, 0);

    // With the box near the foot of the screen, fewer rows are in view.
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // Brings the top of the list to 200 pixels above the foot of the screen. With a height of 1080
    // and a top of 300, the window moves down by 580.
    win::MoveWindowTo(Host().Handle(), win::Offset(win::WindowRect(Host().Handle()), 0,
                                                   screenHeight - 200 - list.top));
    ::SendMessageW(Edit(), EM_SETSEL, 0, -1);
    // The old text was selected, so this letter replaces it and the list is laid out anew at the
    // new place.
    Type(L"s");
    EXPECT_LE(win::WindowRect(WindowOf(List())).bottom, screenHeight);
}

TEST_F(SearchBox, LooksTheSameWithTheProgramAsWithoutIt) {
    const std::wstring text = L"Wi文件恢复";
    // Of the screen, or of the window's own picture.
    const auto startOfText = [&](HWND window) {
        // Samples 40 pixels from the left edge at mid-height. A null window stands for the screen,
        // for the mapping as well as for the device context.
        const RECT client = win::ClientRect(Edit());
        std::vector<COLORREF> pixels;
        const win::WindowDc dc(window);
        for (int x = 0; x < 40; ++x) {
            POINT point{x, win::Center(client).y};
            ::MapWindowPoints(Edit(), window, &point, 1);
            pixels.push_back(::GetPixel(dc.Get(), point.x, point.y));
        }
        return pixels;
    };
    OpenPage();
    ClickBox();
    Type(text);
    ClickBesideBox();
    ASSERT_TRUE(WaitFor([&] { return !ProgramInput(); }));
    ::UpdateWindow(Edit());
    const std::vector<COLORREF> withoutProgram = startOfText(Edit());
    // Fewer than 30 of the 40 pixels may have the background colour, so at least 11 belong to the
    // text. Two blank boxes would otherwise compare as equal.
    ASSERT_LT(std::ranges::count(withoutProgram, 0xF8F8F8U), 30);

    // An empty box, so that what shows is the program's. Under Wine its picture reaches the screen
    // in copies, which may lag behind it and be painted over now and then.
    Click(Find(kClearButton));
    ClickBox();
    Type(text);
    EXPECT_TRUE(WaitFor([&] { return startOfText(nullptr) == withoutProgram; }));
}

TEST_F(SearchBox, ChecksTheRecordsAndMessagesThatAnyProcessCanSend) {
    RemovePath(ProgramSource());
    OpenPage();
    const UINT32 down = VK_DOWN;
    // The size is in bytes and a character takes two, so 5 bytes hold "tj" and half of the next
    // character. The half is dropped and the search runs for "tj".
    EXPECT_EQ(SendRecord(ImeRecord::Text, L"tjXX", 5), 0);
    ASSERT_TRUE(WaitForRows({L"硬盘体检", L"无线体检"}));

    EXPECT_EQ(::SendMessageW(Edit(), WM_COPYDATA, 0, 0), 0);
    EXPECT_EQ(SendRecord<void>(ImeRecord::Text, nullptr, 8), 0);
    EXPECT_EQ(SendRecord<void>(ImeRecord::Key, nullptr, 4), 0);
    // A key takes four bytes, so a record of three is turned down.
    EXPECT_EQ(SendRecord(ImeRecord::Key, &down, 3), 0);
    EXPECT_EQ(SendKey(VK_ESCAPE), 1);
    ::SendMessageW(Edit(), kMessageSearchChosen, 0xDEAD, 0);
    // The message was sent before any choice was made. It counts nothing and leaves the list open.
    EXPECT_EQ(CountEvents(L"kitbay_clicktj"), 0);
    EXPECT_TRUE(List());

    EXPECT_EQ(SendKey(VK_DOWN), 200);
    EXPECT_EQ(SendKey(VK_UP), 200);
    // The text record fed the search without being written into the edit, and the arrow records do
    // not write there either.
    EXPECT_EQ(TextIn(Edit()), L"");
    EXPECT_EQ(SendKey(VK_RETURN), 0);
    // Return has been answered, but nothing is counted yet: the choice is acted on later, when the
    // queue is handled. It is then counted once, and the odd parameter of the message makes no
    // difference.
    EXPECT_EQ(CountEvents(L"kitbay_clicktj"), 0);
    ::PostMessageW(Edit(), kMessageSearchChosen, 0xDEAD, 0);
    EXPECT_TRUE(WaitForStart(L"DiskHealth"));
    EXPECT_EQ(CountEvents(L"kitbay_clicktj"), 1);
}

TEST_F(SearchBox, ReplacesAnUntrustedCopyOfTheProgramAndHoldsItsOwnUntilTheEnd) {
    CopyFileTo(FixturePath(LR"(foreign\probe.exe)"), ProgramCopy());
    OpenPage();
    // Opening the page has replaced the foreign file with the staged program, byte for byte.
    EXPECT_EQ(ReadBytes(ProgramCopy()), ReadBytes(ProgramSource()));
    // The copy can be neither deleted nor written while the edit lives. Destroying the edit
    // removes the file.
    EXPECT_FALSE(::DeleteFileW(ProgramCopy().c_str()));
    EXPECT_ANY_THROW(WriteBytes(ProgramCopy(), "x"));

    ::DestroyWindow(Edit());
    EXPECT_FALSE(win::IsFile(ProgramCopy()));
}

TEST_F(SearchBox, TypesByItselfWhenTheCopyIsSwappedAfterThePageHasOpened) {
    const std::wstring trace = ProgramCopy() + L".trace";
    // A copy equal to the staged program is already in place when the page opens. The case then
    // overwrites it before the first click.
    CopyFileTo(ProgramSource(), ProgramCopy());
    OpenPage();
    CopyFileTo(FixturePath(LR"(foreign\probe.exe)"), ProgramCopy());

    Click(Find(kEditHost));
    Type(L"jsq");
    EXPECT_TRUE(WaitForRows({L"计算器"}));
    // The box works with its own edit, and the missing trace shows that the swapped file was not
    // run.
    EXPECT_FALSE(ProgramInput());
    EXPECT_FALSE(win::IsFile(trace));
}

TEST_F(SearchBox, StopsWaitingForAProgramThatNeverBecomesIdle) {
    CopyFileTo(FixturePath(L"busy.exe"), ProgramSource());
    OpenPage();
    Click(Find(kEditHost));
    // The trace holds the arguments the program was started with. The last number is 0xF8F8F8 in
    // decimal, the background colour that the comparison of looks above counts.
    EXPECT_THAT(ReadUtf16(ProgramCopy() + L".trace"), testing::EndsWith(L" Arial 15 bg 16316664"));
    Type(L"jsq");
    EXPECT_TRUE(WaitForRows({L"计算器"}));
}

using HotLinks = SearchBox;

TEST_F(HotLinks, ShowTheFirstThreeAndOpenTheClickedTool) {
    // Adds a further link at the end, which must not show among the first three.
    EditCatalogFile(L"OstraKitbays.xml", "</KitbayLink>",
                    R"(<Link Ids="Calculator" Name="计算器"/></KitbayLink>)");
    SetSetupSwitches(L"FileRescue", "/time=100000");
    OpenPage();
    const Element links = Find(kHotLinks);
    EXPECT_EQ(TextOf(links), L"垃圾清理 •   文件恢复 •   宽带测速");

    // The point of an element is its middle, so half the width is taken off to reach the left end
    // of the links.
    const POINT start{ScreenPointOf(links).x - win::Width(RectOf(links)) / 2, PointOfBox().y};
    // At 300 pixels the click is past the links and counts nothing. At 90 it hits the second link,
    // whose tool is missing and gets installed, and at 20 the first, whose tool starts.
    ClickAt({start.x + 300, start.y});
    EXPECT_EQ(CountEvents(L"hot_click"), 0);

    ClickAt({start.x + 90, start.y});
    EXPECT_EQ(SelectedTab(), Tab::MyTools);
    EXPECT_EQ(StoredList().front(), L"FileRescue");

    ClickAt({start.x + 20, start.y});
    EXPECT_TRUE(WaitForStart(L"JunkClean"));
    EXPECT_EQ(CountEvents(L"hot_click"), 2);
}

}  // namespace
}  // namespace test
