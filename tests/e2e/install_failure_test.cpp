// What the user sees when the executor dies in the middle of an install.
#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <kitbay/executor.h>

#include "page_fixture.h"
#include "support/executor_stand_in.h"
#include "support/kill.h"
#include "support/ui_input.h"
#include "support/wait.h"
#include "win/handle.h"
#include "win/strings.h"

namespace test {
namespace {

using testing::ElementsAre;
using InstallFailureTest = PageTest;

void KillExecutor() {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(Kitbays::FindExecutorWindow(), &pid);
    EXPECT_TRUE(KillProcess(pid));
}

// In the order in which they were started.
std::vector<DWORD> ExecutorProcesses() {
    std::vector<DWORD> found;
    const win::UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
         more = ::Process32NextW(snapshot.get(), &entry)) {
        if (win::EqualsNoCase(entry.szExeFile, L"OstraKitbayExecutor.exe")) {
            found.push_back(entry.th32ProcessID);
        }
    }
    return found;
}

// Says of each install what the case makes of it.
class ScriptedExecutor : public ExecutorStandIn {
public:
    static void Report(std::wstring_view ids, Kitbays::InstallState state) {
        Kitbays::SendRecord(Kitbays::FindPageNotifyWindow(), Kitbays::COPYDATA_TOOL_STATE,
                            Kitbays::MakeStateRecord(ids, state), 30'000);
    }

    // The page hands the tasks over one after another, so this one comes after all earlier ones.
    [[nodiscard]] bool WaitForTaskOf(std::wstring_view ids) const {
        return WaitFor([&] { return std::ranges::count(Tasks(), ids) > 0; });
    }

    // The newest program first: the page watches the oldest, and takes a launch whose program
    // has gone before the page could watch it for one that failed.
    static void EndAll() {
        const std::vector<DWORD> programs = ExecutorProcesses();
        for (auto pid = programs.rbegin(); pid != programs.rend(); ++pid) {
            EXPECT_TRUE(KillProcess(*pid));
        }
    }
};

TEST_F(InstallFailureTest, AKilledExecutorEndsInAPromptWhoseLinkOpensNetworkRepair) {
    SetSetupSwitches(L"EyeCare", "/time=100000");
    OpenPage();
    Click(SectionTile(L"护眼模式"));
    const Element tile = MyTiles().front();
    ASSERT_TRUE(WaitFor(
        [&] { return Kitbays::FindExecutorWindow() && !FindShownText(tile, L"已安装0%"); }));

    Prompts().OnNext([&](const Prompt& prompt) {
        EXPECT_EQ(prompt.Caption(), L"Havrel");
        EXPECT_EQ(prompt.Text(), L"护眼模式安装过程中出现问题，请重试！");
        EXPECT_EQ(TextOf(prompt.Control(PromptControl::FirstButton)), L"重试");
        EXPECT_EQ(TextOf(prompt.Control(PromptControl::Link)), L"网络修复");
        EXPECT_THAT(ShownTexts(tile), ElementsAre(L"安装失败"));
        Screenshot(L"install_failure");
        prompt.Click(PromptControl::Link);
    });
    KillExecutor();
    ASSERT_TRUE(Prompts().WaitUntilAnswered());
    EXPECT_TRUE(WaitFor([] { return ::FindWindowW(nullptr, L"网络修复") != nullptr; }));
    EXPECT_THAT(ShownTexts(tile), ElementsAre(L"护眼模式"));
}

TEST_F(InstallFailureTest, ClosingOneToolsPromptLeavesAnotherInstallGoingOn) {
    OpenPage();
    const ScriptedExecutor executor;
    Page().OnPageCommand(L"/funname=DiskMap", 0, 0);
    Page().OnPageCommand(L"/funname=EyeCare", 0, 0);
    ASSERT_TRUE(executor.WaitForTaskOf(L"EyeCare"));

    // The other tool's report comes while the prompt is up.
    Prompts().OnNext([](const Prompt& prompt) {
        EXPECT_EQ(prompt.Text(), L"磁盘分析安装过程中出现问题，请重试！");
        ScriptedExecutor::Report(L"EyeCare", Kitbays::InstallState::Installing);
        prompt.Click(PromptControl::SecondButton);
    });
    ScriptedExecutor::Report(L"DiskMap", Kitbays::InstallState::Failed);
    ASSERT_TRUE(Prompts().WaitUntilAnswered());

    // Still known to be installing, so it is not dispatched again, and its end is noticed.
    Page().OnPageCommand(L"/funname=EyeCare", 0, 0);
    Page().OnPageCommand(L"/funname=TwinFinder", 0, 0);
    ASSERT_TRUE(executor.WaitForTaskOf(L"TwinFinder"));
    EXPECT_THAT(executor.Tasks(), ElementsAre(L"DiskMap", L"EyeCare", L"TwinFinder"));
    Prompts().OnNext([](const Prompt& prompt) {
        EXPECT_EQ(prompt.Text(), L"护眼模式安装过程中出现问题，请重试！");
        prompt.Click(PromptControl::SecondButton);
    });
    ScriptedExecutor::EndAll();
    EXPECT_TRUE(Prompts().WaitUntilAnswered());
}

}  // namespace
}  // namespace test
