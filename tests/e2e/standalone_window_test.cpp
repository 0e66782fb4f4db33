// The catalogue page in a suite whose versions open a gate.
#include "page_fixture.h"
#include "support/editions.h"
#include "support/tools_log.h"
#include "support/ui_input.h"
#include "support/ui_screen.h"
#include "support/wait.h"
#include "win/rect.h"
#include "win/strings.h"

namespace test {
namespace {

constexpr WORD kCloseButton = 104;
constexpr WORD kContent = 3235;
constexpr WORD kTabList = 2224;
constexpr WORD kMyTileList = 2144;

class StandaloneWindow : public PageTest {
protected:
    void Build() {
        OpenGate(Gate::Zefa);
        BuildPage();
    }

    void Command(const wchar_t* line) {
        Page().OnPageCommand(line, 0, 0);
        PumpMessages();
    }

    static HWND Window() { return ::FindWindowW(nullptr, L"Kitbay"); }
    static Element Part(WORD id) { return FindById(RootOf(Window()), id); }
    static bool IsPageShown() { return IsShown(Part(kTabList)); }

    void UseTheWholePage(std::wstring_view screenshot) {
        Command(L"/funname=kitbay");
        const RECT rect = win::WindowRect(Window());
        EXPECT_EQ(win::Width(rect), 920 * DisplayScalePercent() / 100);
        EXPECT_EQ(win::Height(rect), 508 * DisplayScalePercent() / 100);
        EXPECT_EQ(win::Center(rect).x, ::GetSystemMetrics(SM_CXSCREEN) / 2);
        SaveScreenshot(Window(), screenshot);

        const std::vector<Element> tabs = ChildrenOf(Part(kTabList));
        EXPECT_LE(RectOf(tabs.back()).bottom, RectOf(Part(kContent)).bottom);
        Click(tabs.back());
        SaveScreenshot(Window(), std::wstring(screenshot) + L"_my_tools");
        Click(FindShownText(Part(kMyTileList), L"屏幕截图"));
        EXPECT_TRUE(WaitForToolsLog("ScreenSnip.exe"));
    }
};

TEST_F(StandaloneWindow, HoldsTheWholeWorkingPage) {
    Build();
    EXPECT_TRUE(ChildrenOf(Container()).empty());
    UseTheWholePage(L"standalone");
}

TEST_F(StandaloneWindow, FollowsTheDisplaysScale) {
    if (!RerunAtScale(150)) {
        Build();
        UseTheWholePage(L"standalone_150");
    }
}

TEST_F(StandaloneWindow, IsMadeOnceAndOnlyEverHidden) {
    // A tool's window that came up in the middle of a click would cancel it.
    SetSetupSwitches(L"StickyNote", "/time=100000");
    Build();
    const HWND window = Window();
    const Element tabList = Part(kTabList);
    ASSERT_TRUE(tabList);
    BuildPage();
    Command(L"/funname=Calculator");
    ASSERT_TRUE(WaitForToolsLog("Calculator.exe"));
    EXPECT_FALSE(::IsWindowVisible(window));

    Command(L"/funname=kitbay");
    EXPECT_TRUE(::IsWindowVisible(window) && IsPageShown());
    ::SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(window) || IsPageShown());

    Command(L"/funname=StickyNote");
    EXPECT_TRUE(::IsWindowVisible(window) && IsPageShown());
    Click(Part(kCloseButton));
    EXPECT_FALSE(::IsWindowVisible(window) || IsPageShown());

    EXPECT_EQ(Window(), window);
    EXPECT_TRUE(win::IsSameObject(Part(kTabList), tabList));
}

TEST_F(StandaloneWindow, StaysHiddenAndEmptyWithoutItsLayout) {
    RemovePath(SuitePath(LR"(Config\newui\themes\default\Kitbay\Xml\MainWnd.xml)"));
    Build();
    ASSERT_TRUE(Window());
    EXPECT_FALSE(::IsWindowVisible(Window()) || RootOf(Window()));

    Command(L"/funname=Calculator");
    EXPECT_TRUE(WaitForToolsLog("Calculator.exe"));
    for (const wchar_t* line :
         {L"/funname=kitbay", L"/funname=TwinFinder", L"/update=1/funname=ZipTool"}) {
        Command(line);
        EXPECT_FALSE(::IsWindowVisible(Window())) << win::Narrow(line);
    }
}

}  // namespace
}  // namespace test
