// Havrel.exe with the module in it, and the programs that the two start.
#include <gmock/gmock.h>

#include "page_fixture.h"
#include "support/editions.h"
#include "support/host_process.h"
#include "support/statistics.h"
#include "support/tools_log.h"
#include "support/ui_screen.h"
#include "support/wait.h"
#include "win/path.h"
#include "win/process.h"

namespace test {
namespace {

constexpr POINT kFirstBottomTile{140, 500};
constexpr POINT kMyToolsTab{65, 419};
constexpr POINT kFirstOfMyTools{200, 290};
constexpr POINT kBottomLink{860, 449};
constexpr POINT kReminderUpdateButton{296, 158};
constexpr wchar_t kReminderClass[] = L"KitbayUpdateTip";

using HostProgram = PageTest;

TEST_F(HostProgram, SwitchesTabsMinimisesAndCloses) {
    const HostProcess host;
    ASSERT_TRUE(host.WaitForTab(HostProcess::kCatalogueTab));
    SaveScreenshot(host.Window(), L"host_catalogue");

    ClickIn(host.Window(), HostProcess::kHomeTab);
    ASSERT_TRUE(host.WaitForTab(HostProcess::kHomeTab));
    SaveScreenshot(host.Window(), L"host_home");
    ClickIn(host.Window(), kBottomLink);
    ASSERT_TRUE(host.WaitForTab(HostProcess::kCatalogueTab));

    ClickIn(host.Window(), HostProcess::kMinimiseButton);
    ASSERT_TRUE(WaitFor([&] { return ::IsIconic(host.Window()); }));
    host.StartAgain(L"/home");
    ASSERT_TRUE(host.WaitForTab(HostProcess::kHomeTab));

    ClickIn(host.Window(), HostProcess::kCloseButton);
    EXPECT_TRUE(host.WaitForExit());
}

TEST_F(HostProgram, TakesCommandsAsAFirstAndAsASecondStart) {
    const HostProcess host(L"/home /funname=Calculator");
    ASSERT_TRUE(WaitForToolsLog("Calculator.exe"));
    ASSERT_TRUE(host.WaitForTab(HostProcess::kHomeTab));

    host.StartAgain(L"/funname=StickyNote");
    EXPECT_TRUE(host.WaitForTab(HostProcess::kCatalogueTab));
    // Which road the command took: whether the setup ran, and what prompt is up.
    if (!WaitForToolsLog("StickyNote.exe")) {
        SaveScreenshot(host.Window(), L"host_second_start");
        ADD_FAILURE() << "StickyNote never started. The tools' log:\n" << ReadToolsLog();
    }
}

// Counts the lines that it is offered, and refuses each.
int refusals = 0;
LRESULT CALLBACK RefuseLines(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        ++refusals;
        return FALSE;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// A first start that is on its way out refuses the line: the later start then waits to be the
// first, and obeys its own command.
TEST_F(HostProgram, ASecondStartThatTheFirstRefusesBecomesTheFirst) {
    win::UniqueHandle firstsTurn(::CreateMutexW(nullptr, TRUE, L"HavrelMainProgram"));
    WNDCLASSW refusing{};
    refusing.lpfnWndProc = RefuseLines;
    refusing.hInstance = ::GetModuleHandleW(nullptr);
    refusing.lpszClassName = L"HavrelMainWindow";
    ASSERT_TRUE(::RegisterClassW(&refusing));
    HWND closing = ::CreateWindowW(refusing.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10,
                                   nullptr, nullptr, refusing.hInstance, nullptr);
    ASSERT_TRUE(closing);

    const win::UniqueHandle later =
        win::StartProcess(test::SuitePath(L"Havrel.exe"), L"/funname=StickyNote");
    ASSERT_TRUE(later);
    // It offers the line again only if it did not end after the first refusal.
    ASSERT_TRUE(WaitFor([&] { return refusals >= 2 || win::WaitFor(later, 0); }));
    ASSERT_FALSE(win::WaitFor(later, 0)) << "it ended as if the line had been taken";
    ::DestroyWindow(closing);
    ::ReleaseMutex(firstsTurn.get());

    EXPECT_TRUE(WaitForToolsLog("StickyNote.exe"));
    ::PostMessageW(WaitForWindow(L"HavrelMainWindow"), WM_CLOSE, 0, 0);
    EXPECT_TRUE(win::WaitFor(later, 30'000));
    ::UnregisterClassW(refusing.lpszClassName, refusing.hInstance);
}

TEST_F(HostProgram, WhatAFirstStartDidToMyToolsSurvivesARestart) {
    {
        const HostProcess first(L"/rmtool=UsbGuard /funname=Calculator");
        ASSERT_TRUE(WaitForToolsLog("Calculator.exe"));
    }
    const auto list = StoredList();
    EXPECT_THAT(list, testing::Contains(L"VirusScan"));
    EXPECT_THAT(list, testing::Not(testing::Contains(L"UsbGuard")));
    EXPECT_THAT(ReadStatistics(),
                testing::Contains(testing::HasSubstr(L"&b=Calculator&c=15.0.0.1060&d=run")));
    ClearStatistics();

    const HostProcess second;
    ASSERT_TRUE(second.WaitForTab(HostProcess::kCatalogueTab));
    ClickIn(second.Window(), kMyToolsTab);
    ASSERT_TRUE(WaitFor([] { return WasReported(L"a=kitbay&b=kitbay_mytool"); }));
    ClickIn(second.Window(), kFirstOfMyTools);
    EXPECT_TRUE(WaitFor([] { return WasReported(L"a=function&b=Calculator&d=run&g=Kitbay"); }));
    EXPECT_EQ(StoredList(), list);
}

TEST_F(HostProgram, ABottomTilesArgumentReachesTheModuleUpdaterIntact) {
    // Its Base64 holds slashes, and a line break with a slash after it.
    const std::string tail = std::string(42, '?') + "\xC3\xBF";
    WriteBytes(SuitePath(LR"(Config\BottomGroupCfg.xml)"),
               R"(<Groups><Group name="home"><Tool ids="DiskMap" execarg='/dir="C:\a b" ?)" + tail +
                   "'/></Group></Groups>");
    const HostProcess host(L"/home");
    ASSERT_TRUE(host.WaitForTab(HostProcess::kHomeTab));

    ClickIn(host.Window(), kFirstBottomTile);
    ASSERT_TRUE(WaitForToolsLog("DiskMap.exe"));
    EXPECT_EQ(
        ReadToolsLog(),
        R"(ModuleUpdate.exe /updateid=DiskMap /sectionid=DiskMap /execarg="/dir=\"C:\a b\" ?)" +
            tail + "\"\n" + R"(DiskMap.exe /dir="C:\a b" ?)" + tail + "\n");
}

TEST_F(HostProgram, TheStartUpReminderUpdatesItsToolThroughASecondStart) {
    EditCatalogFile(L"ZipTool.xml", "UpdateType=\"1\"", "UpdateType=\"2\"");
    {
        const HostProcess prefetched(L"/PREFETCH");
        // The load's end is queued before this command.
        prefetched.StartAgain(L"/funname=Calculator");
        ASSERT_TRUE(WaitForToolsLog("Calculator.exe"));
        EXPECT_FALSE(ModuleKey().Read(L"ZipTool") || ModuleKey().Read(L"UpdateToolHavrelRun"));
    }
    const HostProcess host(L"/home");
    ClickIn(WaitForWindow(kReminderClass), kReminderUpdateButton);
    ASSERT_TRUE(WaitForToolsLog("ZipTool.exe"));
    EXPECT_THAT(ReadToolsLog(), testing::HasSubstr("/close=ZipTool"));
    EXPECT_THAT(ReadUtf16(SuitePath(L"Tools\\ZipTool.ver")), testing::HasSubstr(L"2.0.0.0"));
}

TEST_F(HostProgram, InARecentSuiteItAsksForTheStandaloneWindowAndHonoursBans) {
    OpenGate(Gate::NewUi);
    BanTool(L"计算器");
    const HostProcess host(L"/home");
    ASSERT_TRUE(host.WaitForTab(HostProcess::kHomeTab));
    ClickIn(host.Window(), HostProcess::kCatalogueTab);
    WaitForWindow(L"KitbayMainDlg");
    EXPECT_TRUE(host.WaitForTab(HostProcess::kHomeTab));

    host.StartAgain(L"/funname=Calculator");
    ::PostMessageW(WaitForWindow(L"#32770"), WM_CLOSE, 0, 0);
    host.StartAgain(L"/funname=DiskHealth");
    ASSERT_TRUE(WaitForToolsLog("DiskHealth.exe"));
    EXPECT_FALSE(WasStarted(L"Calculator"));
}

TEST_F(HostProgram, DoesWithoutAModuleThatIsNotTrusted) {
    const std::wstring module = SuitePath(LR"(Utils\Kitbay.dll)");
    CopyFileTo(FixturePath(L"unsigned\\probe.dll"), module);
    const HostProcess host(L"/skin=dusk /funname=Calculator");
    EXPECT_TRUE(host.WaitForTab(HostProcess::kCatalogueTab));
    EXPECT_FALSE(win::PathExists(module + L".trace"));
}

}  // namespace
}  // namespace test
