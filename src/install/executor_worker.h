#pragma once

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "install/task_queue.h"
#include "win/handle.h"

namespace kitbay {

class CExecutorWatcher;

// The thread that starts the executor and talks to it, so that the page never waits for either.
// After each install task it posts WM_LAUNCH_ENDED.
class CExecutorWorker {
public:
    CExecutorWorker(HWND notifyWnd, CExecutorWatcher& watcher);

    // The object must outlive the thread, which runs until the process ends.
    void Start();
    bool IsRunning() const { return running_; }

    void QueueInstall(const std::wstring& ids);
    void QueueCancel(const std::wstring& ids);

    // Returns when every queued task has been passed on, or after 20 s, serving meanwhile what is
    // sent to the caller's windows. False when the time ran out first.
    bool WaitUntilIdle();
    // Whether no executor could be started for the tool's latest install.
    bool FailedToStart(const std::wstring& ids) const;

    // Whether an install is queued, or is being started just now.
    bool HasInstallsToLaunch() const;
    // The next tool whose install came to no executor, unless it was cancelled or queued again.
    std::optional<std::wstring> TakeFailedLaunch();

private:
    void Run();
    ExecutorTask WaitForTask();
    bool DispatchQueued(const std::wstring& ids);
    void EndLaunch(const std::wstring& ids, bool launched);
    void Cancel(const std::wstring& ids);

    const HWND notifyWnd_;
    CExecutorWatcher& watcher_;
    bool running_ = false;
    // Tools, in upper case, that a slow executor had not taken when the wait for it ended. Only the
    // thread uses this.
    std::set<std::wstring> unconfirmed_;

    mutable std::mutex mutex_;
    std::condition_variable queued_;
    // Set while no task waits or is worked on; an event, so that a thread with windows may wait
    // for it and serve them.
    win::UniqueHandle idle_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    TaskQueue queue_;
    bool working_ = false;
    bool launching_ = false;
    std::deque<std::wstring> failedLaunches_;
    std::set<std::wstring> notStarted_;
};

}  // namespace kitbay
