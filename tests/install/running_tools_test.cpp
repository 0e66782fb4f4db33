#include "install/running_tools.h"

#include "install/install_fixture.h"
#include "install/tool_removal.h"
#include "support/files.h"
#include "support/wait.h"
#include "win/path.h"
#include "win/process.h"

namespace kitbay {
namespace {

ToolInfo ToolAt(const std::wstring& appPath, const std::wstring& parameters = {}) {
    ToolInfo tool;
    tool.AppPath = appPath;
    tool.Param = parameters;
    return tool;
}

win::UniqueHandle StartLoader(const std::wstring& module, const std::wstring& arguments) {
    const std::wstring path = test::SuitePath(module);
    test::CopyFileTo(test::FixturePath(L"signed\\probe.dll"), path);
    auto process =
        win::StartProcess(test::SuitePath(L"OstraAppLoader.exe"), L"/module=" + module + arguments);
    EXPECT_TRUE(test::WaitFor([&] { return win::PathExists(path + L".trace"); }));
    return process;
}

TEST(RunningTools, AreThoseOfTheToolsOwnFileAndHaveEndedOnceKilled) {
    const std::wstring program = test::SuitePath(L"Tools\\TaskView.exe");
    const std::wstring namesake = test::SuitePath(L"Other\\TaskView.exe");
    test::CopyFileTo(program, namesake);
    const ToolInfo tool = ToolAt(L"Utils\\..\\tools\\TASKVIEW.exe");
    const auto other = StartSampleTool(namesake);
    EXPECT_FALSE(IsToolRunning(tool));

    const auto first = StartSampleTool(program);
    const auto second = StartSampleTool(program);
    EXPECT_TRUE(IsToolRunning(tool));
    KillToolProcesses(tool);
    EXPECT_TRUE(win::WaitFor(first, 0) && win::WaitFor(second, 0));
    EXPECT_TRUE(DeleteFileW(program.c_str()));
    EXPECT_FALSE(win::WaitFor(other, 0));
}

TEST(RunningTools, EveryModuleLoaderIsLookedAt) {
    const auto first = StartLoader(L"Utils\\first.dll", L" /a");
    const auto second = StartLoader(L"Utils\\second.dll", L" /b");
    const struct {
        const wchar_t* parameters;
        bool running;
    } cases[] = {
        {L"/module=Utils\\first.dll /a", true},
        {L"/module=Utils\\second.dll /b", true},
        // Known only by its module, which is taken against this program's folder.
        {L"/module=second.dll /c", true},
        {L"/module=second.dll", false},
        {L"/c /module=second.dll /c", false},
        {L"/module=third.dll /c", false},
        {L"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsToolRunning(ToolAt(L"OstraAppLoader.exe", c.parameters)), c.running)
            << c.parameters;
    }
    KillToolProcesses(ToolAt(L"OstraAppLoader.exe", L"/module=first.dll /c"));
    KillToolProcesses(ToolAt(L"OstraAppLoader.exe", L"/module=Utils\\second.dll /b"));
    EXPECT_FALSE(win::WaitFor(first, 0));
    EXPECT_TRUE(win::WaitFor(second, 0));
}

TEST(RunningTools, TheModuleLoaderRefusesAnUntrustedModule) {
    const std::wstring module = test::FixturePath(L"foreign\\probe.dll");
    const auto loader = win::StartProcess(test::SuitePath(L"OstraAppLoader.exe"),
                                          win::QuoteArgument(L"/module=" + module));
    EXPECT_TRUE(win::WaitFor(loader, 30'000));
    EXPECT_FALSE(win::PathExists(module + L".trace"));
}

TEST(RunningTools, TheRecordDecidesWhetherOneStandsInTheWayOfItsRemoval) {
    ToolInfo tool = ToolAt(L"Tools\\FileShred.exe");
    const auto process = StartSampleTool(test::SuitePath(tool.AppPath));
    const struct {
        int uninstallType, killMode;
        bool goesOn, ended;
    } cases[] = {{2, 0, false, false}, {1, 0, true, false}, {1, 1, true, false},
                 {2, 2, true, false},  {2, 1, true, true},  {2, 0, true, true}};
    for (const auto& c : cases) {
        tool.UninstallType = c.uninstallType;
        tool.RuningKillMode = c.killMode;
        EXPECT_EQ(MakeWayForRemoval(tool), c.goesOn) << c.uninstallType << c.killMode;
        EXPECT_EQ(win::WaitFor(process, 0), c.ended) << c.uninstallType << c.killMode;
    }
}

}  // namespace
}  // namespace kitbay
