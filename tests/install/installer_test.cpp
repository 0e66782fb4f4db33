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
#include "install/install_fixture.h"
#include "install/install_tracker.h"
#include "install/kitbay_status.h"
#include "support/executor_stand_in.h"
#include "support/wait.h"
#include "win/handle.h"

namespace kitbay {
namespace {

using enum InstallState;
using testing::Each;
using testing::ElementsAre;
using testing::Pair;

// A callback as another program writes it. It notes what it hears, and on which thread.
class Callback final : public IKitbayInstallCallback {
public:
    using Heard = std::pair<InstallState, DWORD>;

    STDMETHOD_(void, OnProgress)(int, LPARAM) override {}
    STDMETHOD_(void, OnState)(InstallState state, LPARAM) override {
        const std::scoped_lock lock(mutex_);
        heard_.emplace_back(state, ::GetCurrentThreadId());
    }

    std::vector<Heard> All() const {
        const std::scoped_lock lock(mutex_);
        return heard_;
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
    mutable std::mutex mutex_;
    std::vector<Heard> heard_;
};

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
    void OnExecutorExit() override {}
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

}  // namespace
}  // namespace kitbay
