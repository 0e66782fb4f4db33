#pragma once

#include <windows.h>

#include <functional>
#include <utility>

#include "win/process.h"

namespace kitbay {

// A worker thread that starts at once and ends by itself: destroying this object does not wait for
// it. Starting one pins the module, and what its procedure throws is dropped.
class CSimpleThread {
public:
    explicit CSimpleThread(std::function<void()> procedure)
        : thread_(win::StartThread(std::move(procedure))) {}

    // False when the system refused the thread.
    bool IsStarted() const { return thread_ != nullptr; }
    // False when the thread is still running after that time.
    bool Wait(DWORD milliseconds) const { return !thread_ || win::WaitFor(thread_, milliseconds); }

private:
    win::UniqueHandle thread_;
};

}  // namespace kitbay
