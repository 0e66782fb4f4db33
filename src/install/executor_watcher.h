#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "win/handle.h"

namespace kitbay {

// Posts WM_EXECUTOR_EXITED when the executor process that it watches ends. That may have been one
// which only handed its task over, so it goes on with whichever of the suite's executors is left.
class CExecutorWatcher {
public:
    explicit CExecutorWatcher(HWND notifyWnd);

    // The object must outlive the thread, which is never joined.
    void Start();
    void Stop();

    // Whether an executor is running; if so, it is watched from now on.
    bool AttachExecutorProcess();
    // Whether there is an end still to be posted.
    bool IsWatching() const;

private:
    // Shared, because a new process may be attached while the thread waits for the old one.
    using Process = std::shared_ptr<const win::UniqueHandle>;

    static Process FindExecutor();
    void Run();
    Process Watched() const;
    void OnEnded(const Process& process);

    const HWND notifyWnd_;
    const win::UniqueHandle wake_;
    std::atomic<bool> stop_ = false;
    mutable std::mutex mutex_;
    Process process_;
};

}  // namespace kitbay
