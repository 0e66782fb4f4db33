#include "exports_fixture.h"
#include "support/host_process.h"
#include "support/statistics.h"
#include "win/process.h"

namespace test {
namespace {

using testing::Contains;
using testing::HasSubstr;

class ExampleProgram : public PageTest {
protected:
    // Answers the exit code, and keeps what the program printed.
    DWORD Run(std::wstring_view arguments) {
        const std::wstring file = folder_.Path(win::Format(L"%d.txt", ++runs_));
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        auto sink = win::AdoptHandle(::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                                   &inherited, CREATE_NEW, 0, nullptr));
        STARTUPINFOW start{};
        start.cb = sizeof start;
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdOutput = start.hStdError = sink.get();
        std::wstring line =
            win::Format(LR"("%s" %s)", SuitePath(LR"(Utils\toolctl.exe)"), arguments);
        PROCESS_INFORMATION started{};
        EXPECT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS,
                                     nullptr, nullptr, &start, &started));
        const win::UniqueHandle process(started.hProcess), thread(started.hThread);
        sink.reset();

        DWORD code = STILL_ACTIVE;
        EXPECT_TRUE(WaitFor([&] { return win::WaitFor(process, 0); }));
        ::GetExitCodeProcess(process.get(), &code);
        output_ = ReadBytes(file);
        return code;
    }

    std::string output_;

private:
    TempFolder folder_;
    int runs_ = 0;
};

TEST_F(ExampleProgram, SearchesInstallsAndUninstallsAlone) {
    SetSetupSwitches(L"TwinFinder", "/time=0");
    EXPECT_EQ(Run(L"search cfwj"), 0u);
    EXPECT_EQ(output_, "TwinFinder\t重复文件查找\r\n");
    EXPECT_EQ(Run(L"query TwinFinder"), 1u);

    EXPECT_EQ(Run(L"install TwinFinder"), 0u);
    ASSERT_TRUE(WaitFor([] { return IsOnDisk(L"TwinFinder") && !Kitbays::FindExecutorWindow(); }));
    EXPECT_EQ(Run(L"query TwinFinder"), 0u);

    EXPECT_EQ(Run(L"uninstall TwinFinder"), 0u);
    EXPECT_FALSE(IsOnDisk(L"TwinFinder"));
    EXPECT_EQ(Run(L"polish"), 2u);
    EXPECT_THAT(output_, HasSubstr("Usage"));
}

TEST_F(ExampleProgram, ARunningHostTakesTheRequestsOver) {
    SetSetupSwitches(L"TwinFinder", "/time=0");
    const HostProcess host;
    EXPECT_EQ(Run(L"install TwinFinder"), 0u);
    // The example has gone by now, so only the host can have started it.
    ASSERT_TRUE(WaitFor([] { return WasStarted(L"TwinFinder"); }));
    EXPECT_THAT(StoredList(), Contains(L"TwinFinder"));

    EXPECT_EQ(Run(L"uninstall UsbGuard"), 0u);
    const HWND question = WaitForWindow(L"#32770");
    EXPECT_TRUE(IsOnDisk(L"UsbGuard"));
    ClickIn(question, {245, win::ClientRect(question).bottom - 26});
    EXPECT_TRUE(WaitFor([] { return WasReported(L"a=kitbay_delete&b=UsbGuard"); }));
    EXPECT_FALSE(IsOnDisk(L"UsbGuard"));
}

}  // namespace
}  // namespace test
