// What the user sees when the executor dies in the middle of an install.
#include <gmock/gmock.h>
#include <kitbay/executor.h>

#include "page_fixture.h"
#include "support/kill.h"
#include "support/ui_input.h"
#include "support/wait.h"

namespace test {
namespace {

using testing::ElementsAre;
using InstallFailureTest = PageTest;

void KillExecutor() {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(Kitbays::FindExecutorWindow(), &pid);
    EXPECT_TRUE(KillProcess(pid));
}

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
    SetSetupSwitches(L"DiskMap", "/time=0 /fail");
    SetSetupSwitches(L"EyeCare", "/time=100000");
    OpenPage();
    const auto closeThePromptOf = [&](const std::wstring& name) {
        Prompts().OnNext([name](const Prompt& prompt) {
            EXPECT_EQ(prompt.Text(), name + L"安装过程中出现问题，请重试！");
            prompt.Click(PromptControl::SecondButton);
        });
    };
    closeThePromptOf(L"磁盘分析");
    Page().OnPageCommand(L"/funname=DiskMap", 0, 0);
    Page().OnPageCommand(L"/funname=EyeCare", 0, 0);
    ASSERT_TRUE(Prompts().WaitUntilAnswered());

    // Still known to be installing, so its end is noticed.
    closeThePromptOf(L"护眼模式");
    KillExecutor();
    EXPECT_TRUE(Prompts().WaitUntilAnswered());
}

}  // namespace
}  // namespace test
