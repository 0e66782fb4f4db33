#pragma once

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <kitbay/executor.h>

namespace executor {

// Sends reports in order from a thread of its own, because a page that shows a prompt does not
// answer until the user has. Its destructor waits for the last one.
class Reporter {
public:
    Reporter();
    ~Reporter();

    void Post(HWND window, ULONG_PTR kind, const Kitbays::ToolStateRecord& record);
    bool IsIdle() const;

private:
    struct Report {
        HWND window;
        ULONG_PTR kind;
        Kitbays::ToolStateRecord record;
    };

    void Run();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Report> waiting_;
    bool sending_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace executor
