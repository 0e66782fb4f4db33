#pragma once

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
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

    // Returns when the tool's tasks queued so far have been passed on, or later ones of the tool
    // that took their place, or after 20 s, serving meanwhile what is sent to the caller's windows.
    // Other tools' tasks are not waited for. False when the time ran out first.
    bool WaitUntilPassedOn(const std::wstring& ids);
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
    void EndTask(const ExecutorTask& task);

    // The numbers of a tool's last queued task and of its last one passed on.
    struct Turns {
        ExecutorTask::Number queued = 0;
        ExecutorTask::Number passedOn = 0;
    };
    using Signal = std::shared_ptr<const win::UniqueHandle>;

    const HWND notifyWnd_;
    CExecutorWatcher& watcher_;
    bool running_ = false;
    // Tools, in upper case, that a slow executor had not taken when the wait for it ended. Only the
    // thread uses this.
    std::set<std::wstring> unconfirmed_;

    mutable std::mutex mutex_;
    std::condition_variable queued_;
    TaskQueue queue_;
    // By tool, in upper case.
    std::map<std::wstring, Turns> turns_;
    // Set, and replaced by a new one, whenever a task has been passed on; an event, so that a
    // thread with windows may wait for it and serve them.
    Signal passedOn_;
    bool launching_ = false;
    std::deque<std::wstring> failedLaunches_;
    std::set<std::wstring> notStarted_;
};

}  // namespace kitbay
