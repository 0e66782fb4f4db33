#include "install/executor_worker.h"

#include <utility>

#include "catalog/tool_catalog.h"
#include "install/adapt_wnd.h"
#include "install/executor_link.h"
#include "install/executor_watcher.h"
#include "win/border.h"
#include "win/process.h"
#include "win/strings.h"
#include "win/wait.h"

namespace kitbay {
namespace {

// How long a cancel waits for a slow executor to take the task that it is meant for.
constexpr ULONGLONG kCancelPatienceMs = 15'000;
constexpr ULONGLONG kPassOnWaitMs = 20'000;

std::shared_ptr<const win::UniqueHandle> NewSignal() {
    return std::make_shared<const win::UniqueHandle>(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

}  // namespace

CExecutorWorker::CExecutorWorker(HWND notifyWnd, CExecutorWatcher& watcher)
    : notifyWnd_(notifyWnd), watcher_(watcher), passedOn_(NewSignal()) {}

void CExecutorWorker::Start() {
    running_ = win::StartThread([this] { Run(); }) != nullptr;
}

void CExecutorWorker::QueueInstall(const std::wstring& ids) {
    const std::scoped_lock lock(mutex_);
    std::erase(failedLaunches_, ids);
    notStarted_.erase(ids);
    turns_[win::ToUpper(ids)].queued = queue_.PushInstall(ids);
    queued_.notify_one();
}

void CExecutorWorker::QueueCancel(const std::wstring& ids) {
    const std::scoped_lock lock(mutex_);
    std::erase(failedLaunches_, ids);
    turns_[win::ToUpper(ids)].queued = queue_.PushCancel(ids);
    queued_.notify_one();
}

// A task that a later one replaced is passed on with that one, whose number is higher.
bool CExecutorWorker::WaitUntilPassedOn(const std::wstring& ids) {
    const ULONGLONG deadline = ::GetTickCount64() + kPassOnWaitMs;
    std::unique_lock lock(mutex_);
    const Turns& turns = turns_[win::ToUpper(ids)];
    const ExecutorTask::Number awaited = turns.queued;
    while (turns.passedOn < awaited) {
        const Signal signal = passedOn_;
        lock.unlock();
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline ||
            win::WaitServingSentMessages(signal->get(), deadline - now) != WAIT_OBJECT_0) {
            return false;
        }
        lock.lock();
    }
    return true;
}

bool CExecutorWorker::FailedToStart(const std::wstring& ids) const {
    const std::scoped_lock lock(mutex_);
    return notStarted_.contains(ids);
}

bool CExecutorWorker::HasInstallsToLaunch() const {
    const std::scoped_lock lock(mutex_);
    return launching_ || queue_.HasInstalls();
}

std::optional<std::wstring> CExecutorWorker::TakeFailedLaunch() {
    const std::scoped_lock lock(mutex_);
    if (failedLaunches_.empty()) {
        return std::nullopt;
    }
    std::wstring ids = std::move(failedLaunches_.front());
    failedLaunches_.pop_front();
    return ids;
}

void CExecutorWorker::Run() {
    while (true) {
        const ExecutorTask task = WaitForTask();
        if (task.type == ExecutorTask::Type::Install) {
            EndLaunch(task.ids, win::AtBorder(false, [&] { return DispatchQueued(task.ids); }));
        } else {
            win::AtBorder([&] { Cancel(task.ids); });
        }
        EndTask(task);
    }
}

ExecutorTask CExecutorWorker::WaitForTask() {
    std::unique_lock lock(mutex_);
    std::optional<ExecutorTask> task;
    queued_.wait(lock, [&] { return (task = queue_.PopFront()).has_value(); });
    launching_ = task->type == ExecutorTask::Type::Install;
    return std::move(*task);
}

bool CExecutorWorker::DispatchQueued(const std::wstring& ids) {
    const ToolInfo* tool = CToolCatalog::Instance().FindTool(ids);
    const bool started = tool && StartExecutorFor(*tool, notifyWnd_);
    if (!started) {
        const std::scoped_lock lock(mutex_);
        notStarted_.insert(ids);
    }
    if (started && !WaitAndNotifyExecutor(ids)) {
        unconfirmed_.insert(win::ToUpper(ids));
    } else {
        unconfirmed_.erase(win::ToUpper(ids));
    }
    const bool attached = watcher_.AttachExecutorProcess();
    return started && attached;
}

void CExecutorWorker::EndLaunch(const std::wstring& ids, bool launched) {
    const std::scoped_lock lock(mutex_);
    launching_ = false;
    if (!launched && !queue_.HasTaskFor(ids)) {
        failedLaunches_.push_back(ids);
    }
    if (notifyWnd_) {
        ::PostMessageW(notifyWnd_, WM_LAUNCH_ENDED, 0, 0);
    }
}

void CExecutorWorker::Cancel(const std::wstring& ids) {
    // A cancel that came before its task would be lost, and the tool installed after all.
    if (unconfirmed_.erase(win::ToUpper(ids)) > 0) {
        const ULONGLONG deadline = ::GetTickCount64() + kCancelPatienceMs;
        while (watcher_.IsWatching() && ::GetTickCount64() < deadline) {
            if (WaitAndNotifyExecutor(ids)) {
                break;
            }
        }
    }
    SendCancel(ids);
}

void CExecutorWorker::EndTask(const ExecutorTask& task) {
    const std::scoped_lock lock(mutex_);
    turns_[win::ToUpper(task.ids)].passedOn = task.number;
    ::SetEvent(passedOn_->get());
    passedOn_ = NewSignal();
}

}  // namespace kitbay
