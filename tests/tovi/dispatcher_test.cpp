#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine_test.h"

namespace test {
namespace {

struct RecordedCall final : ISimpleBindEx {
    STDMETHODIMP_(void) Invoke(LPARAM argument) override {
        arguments.push_back(argument);
        thread = ::GetCurrentThreadId();
    }
    STDMETHODIMP_(void) Release() override { ++releases; }

    std::vector<LPARAM> arguments;
    DWORD thread = 0;
    int releases = 0;
};

IMainThreadClub& StartedClub() {
    IMainThreadClub* const club = EngineExport<tovi::GetMainThreadClubProc>("GetMainThreadClub")();
    EXPECT_EQ(club->Start(), S_OK);
    return *club;
}

TEST(Dispatcher, AWorkersCallsRunOnTheUiThread) {
    IMainThreadClub& club = StartedClub();
    RecordedCall call;
    std::atomic<size_t> runWhenSendReturned = 0;
    const std::jthread worker([&] {
        club.Send(&call, 1);
        runWhenSendReturned = call.arguments.size();
        club.Post(&call, FALSE, 2);
        club.Post(&call, TRUE, 3);
    });
    ASSERT_TRUE(WaitFor([&] { return call.arguments.size() == 3; }));
    EXPECT_EQ(runWhenSendReturned, 1u);
    EXPECT_EQ(call.arguments, (std::vector<LPARAM>{1, 2, 3}));
    EXPECT_EQ(call.thread, ::GetCurrentThreadId());
    EXPECT_EQ(call.releases, 1);
}

TEST(Dispatcher, ATimerRepeatsUntilItKillsItself) {
    IMainThreadClub& club = StartedClub();
    const ToviTimerProc tick = [](IMainThreadClub* club, int timer, void* context, int lastTick,
                                  LPARAM) CALLBACK {
        if (++*static_cast<int*>(context) == lastTick) {
            club->KillTimer(timer);
        }
    };
    int few = 0;
    int many = 0;
    const int timer = club.SetTimer(10, &few, 2, 0, tick);
    club.SetTimer(10, &many, 6, 0, tick);
    ASSERT_TRUE(WaitFor([&] { return many == 6; }));
    EXPECT_EQ(few, 2);
    EXPECT_TRUE(FAILED(club.KillTimer(timer)));
}

}  // namespace
}  // namespace test
