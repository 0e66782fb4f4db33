#include <windows.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/registry.h"
#include "support/wait.h"

namespace {

constexpr int kSecondsPerCase = 120;

std::atomic<int> secondsInCase = 0;

// Turns the ways in which a test can die or hang into a failure that says where.
class Watchdog : public testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const testing::UnitTest&) override {
        // GoogleTest has just switched the debugger off, and it is what prints backtraces.
        SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        std::signal(SIGABRT, [](int) { __builtin_trap(); });
        std::thread(Watch).detach();
    }

    void OnTestStart(const testing::TestInfo&) override { test::RestartTimeLimit(); }

private:
    static void Watch() {
        while (++secondsInCase <= kSecondsPerCase) {
            Sleep(1000);
        }
        std::printf("Timed out: the case has run for %d seconds.\n", kSecondsPerCase);
        TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    }
};

// Undoes what an earlier test process may have left in the prefix.
void ResetPrefix() {
    test::ClearSuiteRegistry();
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

}  // namespace

// What is freed is overwritten here, whatever the heap beneath keeps of it, so that a use after
// free reads nonsense every time. The array forms come here too.
void operator delete(void* block) noexcept {
    constexpr int kFreedByte = 0xFE;
    if (block) {
        std::memset(block, kFreedByte, _msize(block));
        std::free(block);
    }
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

void test::RestartTimeLimit() {
    secondsInCase = 0;
}

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    testing::InitGoogleMock(&argc, argv);
    if (std::count(argv, argv + argc, std::string_view("--reset-prefix")) > 0) {
        ResetPrefix();
    }
    testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    return RUN_ALL_TESTS();
}
