#include "install/executor_client.h"

#include <algorithm>
#include <thread>

#include "install/executor_link.h"
#include "install/http_server.h"
#include "install/install_fixture.h"
#include "install/kitbay_status.h"
#include "install/processes.h"
#include "install/running_tools.h"
#include "install/tool_removal.h"
#include "support/executor_stand_in.h"
#include "support/files.h"
#include "support/sent_probe.h"
#include "support/wait.h"
#include "win/path.h"
#include "win/process.h"
#include "win/strings.h"

namespace kitbay {
namespace {

using enum InstallState;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr wchar_t kEndless[] = L"/time=100000";

std::wstring DownloadFolder() {
    return win::ExpandEnvironment(L"%TEMP%\\OstraKitbayExecutor");
}

// The downloaded programs that are running.
std::vector<ProcessEntry> Setups() {
    for (const std::wstring& name : win::ListFolder(DownloadFolder(), L"*.exe")) {
        if (auto setups = EnumProcessesByName(name); !setups.empty()) {
            return setups;
        }
    }
    return {};
}

DWORD WorkingExecutor() {
    DWORD pid = 0;
    GetWindowThreadProcessId(Kitbays::FindExecutorWindow(), &pid);
    return pid;
}

class InstallIsolated : public InstallFixture {
protected:
    CExecutorClient& client_ = CExecutorClient::Instance();
    test::HttpServer server_{test::ReadBytes(test::SuitePath(L"Packages\\SampleSetup.exe"))};
};

TEST_F(InstallIsolated, FromAFileEndsWithTheToolStarted) {
    const ToolInfo& tool = Sample(L"TwinFinder");
    client_.Init();
    client_.DispatchUnlessInstalling(tool);
    client_.DispatchUnlessInstalling(tool);
    EXPECT_THAT(states_[tool.IDS], ElementsAre(Installing));

    ASSERT_TRUE(WaitForState(tool, Installed));
    EXPECT_TRUE(test::WaitFor([&] { return IsToolRunning(tool); }));
    const std::vector<int>& progress = progress_[tool.IDS];
    ASSERT_GT(progress.size(), 10u);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), 100);

    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(CKitbayStatus::Instance().GetState(tool.IDS), Installed);
    EXPECT_THAT(broadcasts_, ElementsAre(Broadcast(L"", StateCode::ExecutorEnded)));
    EXPECT_THAT(win::ListFolder(DownloadFolder()), IsEmpty());
}

TEST_F(InstallIsolated, OneExecutorInstallsSeveralToolsAndOnlyTheFirstIsStarted) {
    const ToolInfo& first = AddTool(L"Web", L"/time=6000", server_.Url(L"/whole"));
    const ToolInfo& second = Sample(L"PrivacySweep");
    client_.Init();
    client_.Dispatch(first);
    ASSERT_TRUE(WaitForProgress(first, 1));
    client_.Dispatch(second);

    ASSERT_TRUE(WaitForExit());
    EXPECT_THAT(states_[first.IDS], ElementsAre(Installing, Installing, Installed));
    EXPECT_THAT(states_[second.IDS], ElementsAre(Installing, Installing, Installed));
    EXPECT_TRUE(IsToolRunning(first));
    EXPECT_TRUE(second.IsInstalled() && !IsToolRunning(second));
}

TEST_F(InstallIsolated, AFailingSetupOrABadDownloadFails) {
    std::vector<const ToolInfo*> tools = {
        &AddTool(L"Failing", L"/time=0 /fail"),
        &AddTool(L"Broken", L"", server_.Url(L"/broken")),
        &AddTool(L"NotFound", L"", server_.Url(L"/elsewhere")),
        &AddTool(L"NoFile", L"", L"Packages\\None.exe"),
    };
    // Had one of these run, it would have ended with 0 and left a trace.
    for (const std::wstring kind : {L"unsigned", L"altered", L"foreign"}) {
        tools.push_back(&AddTool(kind, L"", test::FixturePath(kind + L"\\probe.exe")));
    }
    client_.Init();
    for (const ToolInfo* tool : tools) {
        client_.Dispatch(*tool);
    }
    ASSERT_TRUE(WaitForState(*tools.back(), Failed) && WaitForExit());
    for (const ToolInfo* tool : tools) {
        EXPECT_THAT(states_[tool->IDS], ElementsAre(Installing, Installing, Failed))
            << win::Narrow(tool->IDS);
    }
    EXPECT_THAT(win::ListFolder(DownloadFolder()), IsEmpty());
}

TEST_F(InstallIsolated, ACancelStopsASetupAStalledDownloadAndAWaitingTask) {
    const ToolInfo& slow = AddTool(L"Slow", kEndless);
    const ToolInfo& waiting = AddTool(L"Waiting");
    const ToolInfo& stalled = AddTool(L"Stalled", L"", server_.Url(L"/stalled"));
    client_.Init();
    client_.Dispatch(slow);
    ASSERT_TRUE(test::WaitFor([] { return !Setups().empty(); }));
    client_.Dispatch(waiting);
    client_.Dispatch(stalled);
    client_.CancelTask(waiting.IDS);
    client_.CancelTask(slow.IDS);
    ASSERT_TRUE(WaitForProgress(stalled, 10));
    EXPECT_TRUE(Setups().empty());
    client_.CancelTask(stalled.IDS);

    ASSERT_TRUE(WaitForExit());
    for (const ToolInfo* tool : {&slow, &waiting, &stalled}) {
        EXPECT_EQ(states_[tool->IDS].back(), Cancelled);
        EXPECT_FALSE(tool->IsInstalled());
    }
}

TEST_F(InstallIsolated, ACancelWaitsForAnExecutorThatIsSlowToStart) {
    const ToolInfo& tool = AddTool(L"Early", L"/time=3000");
    // While this is held, the executor opens no window.
    const win::UniqueHandle gate(CreateMutexW(nullptr, TRUE, L"Local\\OstraKitbayExecutor"));
    client_.Init();
    client_.Dispatch(tool);
    client_.CancelTask(tool.IDS);
    ASSERT_TRUE(test::WaitFor([] { return !EnumProcessesOf(ExecutorPath()).empty(); }));
    for (int round = 0; round < 3; ++round) {
        ASSERT_FALSE(WaitAndNotifyExecutor(tool.IDS));  // Outlasts the worker's own wait.
    }
    ReleaseMutex(gate.get());

    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(states_[tool.IDS].back(), Cancelled);
    EXPECT_FALSE(tool.IsInstalled());
}

// A program that may exit next hears of an install as started only once the executor has it, and
// its thread serves its windows meanwhile.
TEST_F(InstallIsolated, AnInstallThatTheExecutorCannotTakeInTimeIsCalledOff) {
    // Each would be installed at once, were it not called off.
    const ToolInfo& ahead = AddTool(L"Ahead", L"/time=0");
    const ToolInfo& behind = AddTool(L"Behind", L"/time=0");
    const ToolInfo& late = AddTool(L"Late", L"/time=0");
    // While this is held, the executor opens no window, and each cancel waits long for one.
    const win::UniqueHandle gate(CreateMutexW(nullptr, TRUE, L"Local\\OstraKitbayExecutor"));
    client_.Init();
    for (const ToolInfo* tool : {&ahead, &behind}) {
        client_.Dispatch(*tool);
        client_.CancelTask(tool->IDS);
    }
    bool served = false;
    const test::SentProbe probe([&] { served = true; });
    std::thread sender([&] { probe.Send(60'000); });
    EXPECT_FALSE(client_.DispatchAndWait(late));
    EXPECT_TRUE(served);
    sender.join();
    EXPECT_EQ(CKitbayStatus::Instance().GetState(late.IDS), Cancelled);
    ReleaseMutex(gate.get());

    test::RestartTimeLimit();
    ASSERT_TRUE(test::WaitFor([] { return EnumProcessesOf(ExecutorPath()).empty(); },
                              std::chrono::seconds(90)));
    EXPECT_FALSE(late.IsInstalled());
}

// Only its own install: what other callers queued behind it may take longer than the wait.
TEST_F(InstallIsolated, AnInstallThatTheExecutorHasIsNotCalledOffForOtherTasks) {
    const ToolInfo& ahead = AddTool(L"Ahead");
    const ToolInfo& behind = AddTool(L"Behind");
    const ToolInfo& own = AddTool(L"Own");
    // Each cancel of these waits long for the executor to take the tool's task.
    const test::ExecutorStandIn executor({ahead.IDS, behind.IDS});
    client_.Init();
    client_.Dispatch(ahead);
    client_.Dispatch(behind);
    std::jthread otherCaller([&] {
        ASSERT_TRUE(test::WaitFor([&] { return CKitbayStatus::Instance().IsInstalling(own.IDS); }));
        client_.CancelTask(ahead.IDS);
        client_.CancelTask(behind.IDS);
    });
    EXPECT_TRUE(client_.DispatchAndWait(own));
    EXPECT_THAT(executor.Tasks(), ElementsAre(own.IDS));
    EXPECT_EQ(CKitbayStatus::Instance().GetState(own.IDS), Installing);
}

TEST_F(InstallIsolated, AKilledExecutorFailsItsToolWhateverElseBearsItsName) {
    const std::wstring impostor = test::SuitePath(L"Tools\\OstraKitbayExecutor.exe");
    test::CopyFileTo(test::SuitePath(L"Packages\\SampleTool.exe"), impostor);
    StartSampleTool(impostor);
    const ToolInfo& tool = AddTool(L"Slow", kEndless);
    client_.Init();
    client_.Dispatch(tool);
    ASSERT_TRUE(WaitForProgress(tool, 50));
    Kill(WorkingExecutor());
    EXPECT_TRUE(WaitForState(tool, Failed));
}

TEST_F(InstallIsolated, TheEndOfOneExecutorDoesNotFailTheNextOnesTool) {
    const ToolInfo& lost = AddTool(L"Lost", kEndless);
    const ToolInfo& next = AddTool(L"Next");
    client_.Init();
    client_.Dispatch(lost);
    ASSERT_TRUE(WaitForProgress(lost, 50));
    Kill(WorkingExecutor());
    client_.Dispatch(next);

    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(CKitbayStatus::Instance().GetState(next.IDS), Installed);
    EXPECT_EQ(CKitbayStatus::Instance().GetState(lost.IDS), Failed);
}

TEST_F(InstallIsolated, AnInstallThatNeverStartsFails) {
    const auto fails = [&](const ToolInfo& tool) {
        client_.Dispatch(tool);
        return WaitForState(tool, Failed);
    };
    const ToolInfo& tool = Sample(L"TwinFinder");
    client_.Init();

    ModuleState::Instance().SetCommonLibraryDepth(0);
    EXPECT_TRUE(fails(tool)) << "no answer to the 64-bit query";
    ModuleState::Instance().SetCommonLibraryDepth(1);

    ToolInfo gone = tool;
    gone.IDS = L"Gone";
    EXPECT_TRUE(fails(gone));
    EXPECT_TRUE(fails(AddTool(L"OddType", L"\" InstallType=\"2")));

    test::RemovePath(ExecutorPath());
    EXPECT_TRUE(fails(tool)) << "no executor";
    test::CopyFileTo(test::FixturePath(L"foreign\\probe.exe"), ExecutorPath());
    EXPECT_TRUE(fails(tool)) << "a refused executor";
    EXPECT_EQ(exits_, 0);
    EXPECT_FALSE(win::PathExists(ExecutorPath() + L".trace"));

    test::CopyFileTo(test::FixturePath(L"signed\\probe.exe"), ExecutorPath());
    EXPECT_TRUE(fails(tool)) << "an executor that ends at once";
}

TEST_F(InstallIsolated, ALaunchFailsAlsoAfterAPromptHasResetItButNotAfterADelete) {
    const ToolInfo& deleted = Sample(L"DiskMap");
    const ToolInfo& queued = Sample(L"TwinFinder");
    test::RemovePath(ExecutorPath());
    client_.Init();
    client_.Dispatch(deleted);
    AnnounceToolDeleted(deleted.IDS);
    client_.Dispatch(queued);
    CKitbayStatus::Instance().ResetAllExcept({});

    EXPECT_TRUE(WaitForState(queued, Failed));
    EXPECT_THAT(states_[deleted.IDS], ElementsAre(Installing));
}

TEST_F(InstallIsolated, APageThatOpensLaterTakesOverADirectInstall) {
    const ToolInfo& tool = AddTool(L"Direct", kEndless);
    client_.Dispatch(tool);
    EXPECT_TRUE(CKitbayStatus::Instance().IsInstalling(tool.IDS));
    ASSERT_TRUE(test::WaitFor([] { return !Setups().empty(); }));
    EXPECT_THAT(states_, IsEmpty());

    client_.Init();
    client_.Register();
    ASSERT_TRUE(test::WaitFor([&] { return !states_.empty(); }));
    client_.CancelTask(tool.IDS);
    ASSERT_TRUE(WaitForExit());
    EXPECT_THAT(states_[tool.IDS], ElementsAre(Installing, Cancelled));
}

TEST_F(InstallIsolated, ARetryFromThePromptInstallsTheTool) {
    const ToolInfo& tool = AddTool(L"Late", L"/time=0", L"Late.exe");
    ShowPage().OnNext([&](const test::Prompt& prompt) {
        test::CopyFileTo(test::SuitePath(L"Packages\\SampleSetup.exe"),
                         test::SuitePath(L"Late.exe"));
        prompt.Click(test::PromptControl::FirstButton);
    });
    client_.Init();
    client_.Dispatch(tool);
    EXPECT_TRUE(test::WaitFor([&] { return IsToolRunning(tool); }));
}

}  // namespace
}  // namespace kitbay
