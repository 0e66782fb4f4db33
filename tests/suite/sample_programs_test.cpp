/*
 * Runs the sample setup and tool programs as real processes and judges them by exit codes, files,
 * registry entries and the message they send. Setups are waited for until they end, while tools
 * are left running so that an update or removal has something to deal with.
 */
#include <string>

#include <gtest/gtest.h>
#include <kitbay/executor.h>

#include "support/files.h"
#include "support/registry.h"
#include "support/wait.h"
#include "win/path.h"
#include "win/process.h"
#include "win/registry.h"
#include "win/strings.h"
#include "win/window.h"

namespace {

using test::SuitePath;

// A process that did not start fails the case here, and the code stays STILL_ACTIVE, so a
// comparison with 0 or 1 fails as well.
DWORD ExitCodeOf(const win::UniqueHandle& process) {
    DWORD code = STILL_ACTIVE;
    EXPECT_TRUE(process && test::WaitFor([&] { return win::WaitFor(process, 0); }));
    ::GetExitCodeProcess(process.get(), &code);
    return code;
}

DWORD RunSetup(const std::wstring& arguments) {
    return ExitCodeOf(win::StartProcess(SuitePath(L"Packages\\SampleSetup.exe"),
                                        arguments + L" /time=0", SW_HIDE, test::SuiteFolder()));
}

win::UniqueHandle StartTool(const std::wstring& ids) {
    auto process = win::StartProcess(SuitePath(L"Tools\\" + ids + L".exe"), L"/title=样例");
    const std::wstring log = SuitePath(L"Logs\\tools.log");
    const std::string line = win::Narrow(ids + L".exe /title=样例\n");
    // The log must end with this tool's own line, which shows that it is up and not merely
    // started. Later steps depend on meeting a running tool.
    EXPECT_TRUE(test::WaitFor(
        [&] { return win::PathExists(log) && test::ReadBytes(log).ends_with(line); }));
    return process;
}

class PageWindow : public win::Window {
public:
    std::wstring deleted;

private:
    win::MessageResult HandleMessage(UINT message, WPARAM, LPARAM lParam) override {
        const auto* const data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // The tag is read only after the message is known, because in other messages lParam need
        // not point to such a structure.
        if (message == WM_COPYDATA && data->dwData == Kitbays::COPYDATA_DELETE_TOOL) {
            deleted = Kitbays::ReadRecord<Kitbays::ToolIdsRecord>(*data).value().ids;
        }
        return std::nullopt;
    }
};

using SamplePrograms = test::CleanRegistryTest;

TEST_F(SamplePrograms, AFailingOrMisdirectedSetupInstallsNothing) {
    EXPECT_EQ(RunSetup(L"/ids=PadTest /fail"), 1u);
    EXPECT_FALSE(win::PathExists(SuitePath(L"Tools\\PadTest.exe")));
    // Taken literally, this id would lead out of the Tools folder and put the program in the suite
    // folder, which is where the next check looks.
    EXPECT_EQ(RunSetup(L"/ids=..\\PadTest"), 1u);
    EXPECT_FALSE(win::PathExists(SuitePath(L"PadTest.exe")));
}

TEST_F(SamplePrograms, AnUpdateReplacesARunningTool) {
    const auto tool = StartTool(L"ZipTool");
    EXPECT_EQ(RunSetup(L"/ids=ZipTool /version=2.0.0.0"), 0u);
    // The running tool has to end by itself with success; a forced end with another code would
    // fail.
    EXPECT_EQ(ExitCodeOf(tool), 0u);
    EXPECT_EQ(test::ReadUtf16(SuitePath(L"Tools\\ZipTool.ver")),
              L"<!--Ostraskin ver=\"2.0.0.0\"-->\n");
}

TEST_F(SamplePrograms, TheRegisteredCommandRemovesARunningToolAndTellsThePage) {
    const std::wstring key = L"Software\\Havrel\\SampleTools\\Sandbox";
    const std::wstring uninstaller = SuitePath(L"Packages\\SampleTool.exe");
    // The same text is compared with the registered command and then used to start it, so what
    // runs is what was registered.
    const std::wstring arguments = L"/uninstall=Sandbox /notify";
    ASSERT_EQ(RunSetup(L"/ids=Sandbox /register /notify"), 0u);
    EXPECT_EQ(win::RegKey::Open(HKEY_LOCAL_MACHINE, key).ReadString(L"UninstallString"),
              win::Format(L"\"%s\" %s", uninstaller, arguments));

    const auto tool = StartTool(L"Sandbox");
    // The window must exist before the uninstaller starts, or there is nobody to receive the
    // notice.
    PageWindow page;
    ASSERT_TRUE(page.Create(
        {.className = Kitbays::kNotifyWindowClass, .title = Kitbays::kNotifyWindowTitle}));
    EXPECT_EQ(ExitCodeOf(win::StartProcess(uninstaller, arguments)), 0u);
    EXPECT_FALSE(win::PathExists(SuitePath(L"Tools\\Sandbox.exe")));
    EXPECT_FALSE(win::RegKey::Open(HKEY_LOCAL_MACHINE, key));
    EXPECT_EQ(page.deleted, L"Sandbox");
}

}  // namespace
