#include "install/installer/installer.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <kitbay/executor.h>

#include "install/executor_client.h"
#include "install/executor_link.h"
#include "install/install_fixture.h"
#include "install/install_tracker.h"
#include "install/kitbay_status.h"
#include "install/processes.h"
#include "support/executor_stand_in.h"
#include "support/ui_prompt.h"
#include "support/wait.h"
#include "win/handle.h"

namespace kitbay {
namespace {

using enum InstallState;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// A callback as another program writes it. It notes what it hears, and on which thread. Given an
// event, it stays in "installing" until that is set.
class Callback final : public IKitbayInstallCallback {
public:
    using Heard = std::pair<InstallState, DWORD>;

    explicit Callback(HANDLE leaveInstalling = nullptr) : leaveInstalling_(leaveInstalling) {}

    STDMETHOD_(void, OnProgress)(int percent, LPARAM) override {
        const std::scoped_lock lock(mutex_);
        percents_.push_back(percent);
    }
    STDMETHOD_(void, OnState)(InstallState state, LPARAM) override {
        {
            const std::scoped_lock lock(mutex_);
            heard_.emplace_back(state, ::GetCurrentThreadId());
        }
        if (state == Installing && leaveInstalling_) {
            ::WaitForSingleObject(leaveInstalling_, INFINITE);
        }
    }

    std::vector<Heard> All() const {
        const std::scoped_lock lock(mutex_);
        return heard_;
    }
    std::vector<int> Percents() const {
        const std::scoped_lock lock(mutex_);
        return percents_;
    }
    // How the install ended, as often as it was told.
    std::vector<InstallState> Outcomes() const {
        std::vector<InstallState> outcomes;
        for (const auto& [state, thread] : All()) {
            if (state != Installing) {
                outcomes.push_back(state);
            }
        }
        return outcomes;
    }

private:
    const HANDLE leaveInstalling_;
    mutable std::mutex mutex_;
    std::vector<Heard> heard_;
    std::vector<int> percents_;
};

// An install from a thread of its own, whose callback stays in "installing" until it is let go, or
// the install goes.
class StuckInstall {
public:
    explicit StuckInstall(const std::wstring& ids) {
        EXPECT_TRUE(installer_.Init(ids));
        thread_ = std::jthread([this] { EXPECT_TRUE(installer_.Install(&callback_, 0)); });
    }
    StuckInstall(const StuckInstall&) = delete;
    StuckInstall& operator=(const StuckInstall&) = delete;
    ~StuckInstall() { LetGo(); }

    [[nodiscard]] bool IsInInstalling() const {
        return test::WaitFor([this] { return !callback_.All().empty(); });
    }
    void LetGo() { ::SetEvent(letGo_.get()); }
    const Callback& Heard() const { return callback_; }

private:
    const win::UniqueHandle letGo_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    Callback callback_{letGo_.get()};
    CInstaller installer_;
    std::jthread thread_;
};

void SendState(const std::wstring& ids, InstallState state) {
    Kitbays::SendRecord(Kitbays::FindPageNotifyWindow(), Kitbays::COPYDATA_TOOL_STATE,
                        Kitbays::MakeStateRecord(ids, state), Kitbays::kExecutorSendTimeoutMs);
}

void KillExecutors() {
    for (const ProcessEntry& process : EnumProcessesOf(ExecutorPath())) {
        Kill(process.pid);
    }
}

DWORD WorkingExecutor() {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(Kitbays::FindExecutorWindow(), &pid);
    return pid;
}

// Heard before every other listener. It lets the executor's outcome of a tool arrive while the
// module's own "installing" of it is still on its way to them from another thread.
class OutcomeOvertakes final : public IKitbayAsyncNotify {
public:
    std::optional<InstallState> outcome;

private:
    void OnProgress(const std::wstring&, int) override {}
    void OnState(const std::wstring& id, InstallState state) override {
        if (state == Installing && outcome) {
            Kitbays::SendRecord(Kitbays::FindPageNotifyWindow(), Kitbays::COPYDATA_TOOL_STATE,
                                Kitbays::MakeStateRecord(id, *std::exchange(outcome, {})),
                                Kitbays::kExecutorSendTimeoutMs);
        }
    }
    void OnExecutorExit(const ExecutorEnd&) override {}
};

using InstallerIsolated = InstallFixture;

TEST_F(InstallerIsolated, HearsInstallingBeforeAnOutcomeThatArrivesMeanwhile) {
    StopListening();  // Its reports come on another thread here.
    // It says nothing itself: only the case reports.
    const test::ExecutorStandIn executor;
    OutcomeOvertakes overtaking;
    CInstallTracker::Instance().AddListener(&overtaking);
    CExecutorClient::Instance().Init();
    const DWORD moduleThread = ::GetCurrentThreadId();

    for (const InstallState outcome : {Installed, Failed, Cancelled}) {
        const std::wstring ids = L"Overtaken" + std::to_wstring(static_cast<int>(outcome));
        AddTool(ids);
        CInstaller installer;
        ASSERT_TRUE(installer.Init(ids));
        Callback callback;
        overtaking.outcome = outcome;
        std::atomic<bool> returned = false;
        const std::jthread other([&] {
            EXPECT_TRUE(installer.Install(&callback, 0));
            returned = true;
        });
        ASSERT_TRUE(test::WaitFor([&] { return returned && !callback.Outcomes().empty(); }));
        EXPECT_FALSE(overtaking.outcome) << "the outcome was not sent";
        EXPECT_THAT(callback.All(), ElementsAre(Pair(Installing, testing::Ne(moduleThread)),
                                                Pair(outcome, moduleThread)));
        EXPECT_EQ(CKitbayStatus::Instance().GetState(ids), outcome);
        EXPECT_TRUE(test::WaitFor([&] { return std::ranges::count(executor.Tasks(), ids) == 1; }));
    }
    CInstallTracker::Instance().RemoveListener(&overtaking);
}

TEST_F(InstallerIsolated, AnExecutorThatEndsUnderAnInstallIsOneFailure) {
    CExecutorClient::Instance().Init();
    const struct {
        const wchar_t* ids;
        const wchar_t* switches;
        bool killed;
    } cases[] = {{L"Endless", L"/time=100000", true}, {L"Failing", L"/time=0 /fail", false}};
    int exits = 0;
    for (const auto& c : cases) {
        const ToolInfo& tool = AddTool(c.ids, c.switches);
        CInstaller installer;
        ASSERT_TRUE(installer.Init(c.ids));
        Callback callback;
        ASSERT_TRUE(installer.Install(&callback, 0));
        if (c.killed) {
            ASSERT_TRUE(WaitForProgress(tool, 50));
            Kill(WorkingExecutor());
        }
        // The failing one's executor ends by itself, after its report.
        ASSERT_TRUE(test::WaitFor([&] { return exits_ > exits; }));
        exits = exits_;
        EXPECT_THAT(callback.Outcomes(), ElementsAre(Failed)) << c.ids;
    }
}

TEST_F(InstallerIsolated, ReportsComeFromTheLoopOfTheModulesThreadAndNotOnceItHasEnded) {
    StopListening();  // Its reports come on another thread here.
    AddTool(L"Quick");
    CInstaller installer;
    ASSERT_TRUE(installer.Init(L"Quick"));
    const win::UniqueHandle serve(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const win::UniqueHandle end(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<DWORD> moduleThread = 0;
    std::jthread module([&] {
        CExecutorClient::Instance().Init();
        moduleThread = ::GetCurrentThreadId();
        ::WaitForSingleObject(serve.get(), INFINITE);
        const HANDLE ending = end.get();
        while (::MsgWaitForMultipleObjects(1, &ending, FALSE, INFINITE, QS_ALLINPUT) ==
               WAIT_OBJECT_0 + 1) {
            test::PumpMessages();
        }
    });
    ASSERT_TRUE(test::WaitFor([&] { return moduleThread != 0; }));

    Callback callback;
    EXPECT_TRUE(installer.Install(&callback, 0));
    EXPECT_THAT(callback.All(), ElementsAre(Pair(Installing, ::GetCurrentThreadId())));
    ::SetEvent(serve.get());
    ASSERT_TRUE(test::WaitFor([&] { return !callback.Outcomes().empty(); }));
    EXPECT_THAT(callback.Outcomes(), ElementsAre(Installed));
    auto heard = callback.All();
    heard.erase(heard.begin());
    EXPECT_THAT(heard, Each(Pair(testing::_, moduleThread.load())));

    ::SetEvent(end.get());
    module.join();
    EXPECT_FALSE(installer.Install(&callback, 0)) << "no report could arrive";
    EXPECT_EQ(callback.All().size(), heard.size() + 1);
}

// The executor's end, too, waits only for those who hear of the stuck callback's tool, and for them
// behind what was held of it. Other installers hear at once that theirs failed.
TEST_F(InstallerIsolated, ACallbackThatStaysInInstallingHoldsBackOnlyItsOwnTool) {
    StopListening();  // Its reports come on another thread here.
    const test::ExecutorStandIn executor;
    CExecutorClient& client = CExecutorClient::Instance();
    client.Init();
    const DWORD moduleThread = ::GetCurrentThreadId();
    const struct {
        const wchar_t* ids;
        std::optional<InstallState> held;
        InstallState outcome;
    } cases[] = {{L"Stuck", std::nullopt, Failed}, {L"StuckButInstalled", Installed, Installed}};
    for (const auto& c : cases) {
        const std::wstring otherIds = c.ids + std::wstring(L"Other");
        AddTool(c.ids);
        AddTool(otherIds);
        CInstaller other;
        ASSERT_TRUE(other.Init(otherIds));
        Callback otherCallback;
        ASSERT_TRUE(other.Install(&otherCallback, 0));
        StuckInstall stuck(c.ids);
        ASSERT_TRUE(stuck.IsInInstalling());
        // Both executors are watched.
        ASSERT_TRUE(client.Flush(c.ids) && client.Flush(otherIds));
        if (c.held) {
            SendState(c.ids, *c.held);
        }
        KillExecutors();

        ASSERT_TRUE(test::WaitFor([&] { return !otherCallback.Outcomes().empty(); })) << c.ids;
        EXPECT_THAT(otherCallback.Outcomes(), ElementsAre(Failed));
        EXPECT_THAT(stuck.Heard().Outcomes(), IsEmpty());
        EXPECT_TRUE(CKitbayStatus::Instance().IsInstalling(c.ids));
        stuck.LetGo();
        ASSERT_TRUE(test::WaitFor([&] { return !stuck.Heard().Outcomes().empty(); }));
        EXPECT_THAT(stuck.Heard().All(), ElementsAre(Pair(Installing, testing::Ne(moduleThread)),
                                                     Pair(c.outcome, moduleThread)));
        EXPECT_EQ(CKitbayStatus::Instance().GetState(c.ids), c.outcome);
    }
}

// Like any end, it waits for the executor that runs next, which may have been given the tool again.
TEST_F(InstallerIsolated, AHeldToolsEndWaitsForTheNextExecutorToEnd) {
    StopListening();  // Its reports come on another thread here.
    const test::ExecutorStandIn executor;
    CExecutorClient& client = CExecutorClient::Instance();
    client.Init();
    for (const wchar_t* ids : {L"Stuck", L"Ended", L"Next"}) {
        AddTool(ids);
    }
    StuckInstall stuck(L"Stuck");
    ASSERT_TRUE(stuck.IsInInstalling());
    CInstaller ended;
    Callback endedCallback;
    ASSERT_TRUE(ended.Init(L"Ended") && ended.Install(&endedCallback, 0));
    ASSERT_TRUE(client.Flush(L"Stuck") && client.Flush(L"Ended"));
    Kitbays::SendRecord(Kitbays::FindPageNotifyWindow(), Kitbays::COPYDATA_TOOL_PROGRESS,
                        Kitbays::MakeProgressRecord(L"Stuck", 50), Kitbays::kExecutorSendTimeoutMs);
    KillExecutors();
    ASSERT_TRUE(test::WaitFor([&] { return !endedCallback.Outcomes().empty(); }));

    CInstaller next;
    ASSERT_TRUE(next.Init(L"Next") && next.Install(nullptr, 0) && client.Flush(L"Next"));
    stuck.LetGo();
    // Its end would have come right after its progress.
    ASSERT_TRUE(test::WaitFor([&] { return !stuck.Heard().Percents().empty(); }));
    EXPECT_THAT(stuck.Heard().Outcomes(), IsEmpty());
    KillExecutors();
    EXPECT_TRUE(test::WaitFor([&] { return !stuck.Heard().Outcomes().empty(); }));
    EXPECT_THAT(stuck.Heard().Outcomes(), ElementsAre(Failed));
}

// Here the failure was said twice, as it may be by the executor and by the worker when the
// executor ends before it can be watched.
TEST_F(InstallerIsolated, ARetryFromAHeldFailureIsNotFollowedByWhatWasHeldBeforeIt) {
    StopListening();  // Its reports come on another thread here.
    const test::ExecutorStandIn executor;
    test::PromptWatcher& prompts = ShowPage();
    CExecutorClient::Instance().Init();
    const ToolInfo& tool = AddTool(L"Retried");
    StuckInstall stuck(tool.IDS);
    ASSERT_TRUE(stuck.IsInInstalling());
    ASSERT_TRUE(test::WaitFor([&] { return std::ranges::count(executor.Tasks(), tool.IDS) == 1; }));
    SendState(tool.IDS, Failed);
    SendState(tool.IDS, Failed);

    prompts.Answer(test::PromptControl::FirstButton);
    stuck.LetGo();
    ASSERT_TRUE(prompts.WaitUntilAnswered());
    EXPECT_TRUE(test::WaitFor([&] { return std::ranges::count(executor.Tasks(), tool.IDS) == 2; }));
    EXPECT_EQ(CKitbayStatus::Instance().GetState(tool.IDS), Installing);
    EXPECT_THAT(stuck.Heard().Outcomes(), ElementsAre(Failed));
    EXPECT_THAT(prompts.Texts(), testing::SizeIs(1));
}

}  // namespace
}  // namespace kitbay
