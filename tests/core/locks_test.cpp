#include "core/locks.h"

#include <gtest/gtest.h>

#include "win/process.h"

namespace kitbay::_BaseModule {
namespace {

TEST(Locks, KeepOtherThreadsOutUntilTheOutermostGuardEnds) {
    CCriticalSection lock;
    int counter = 0;
    const auto count = [&] {
        for (int round = 0; round < 200; ++round) {
            const CAutoLocker outer(lock);
            const int seen = counter;
            { const CAutoLocker inner(lock), none(nullptr); }
            ::SwitchToThread();
            counter = seen + 1;
        }
    };
    const win::UniqueHandle other = win::StartThread(count);
    count();
    win::WaitFor(other, INFINITE);
    EXPECT_EQ(counter, 400);
}

}  // namespace
}  // namespace kitbay::_BaseModule
