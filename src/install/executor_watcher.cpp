#include "install/executor_watcher.h"

#include <utility>

#include <kitbay/executor.h>

#include "install/executor_link.h"
#include "install/processes.h"
#include "win/process.h"

namespace kitbay {

CExecutorWatcher::CExecutorWatcher(HWND notifyWnd)
    : notifyWnd_(notifyWnd), wake_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

void CExecutorWatcher::Start() {
    win::StartThread([this] { Run(); });
}

void CExecutorWatcher::Stop() {
    stop_ = true;
    ::SetEvent(wake_.get());
}

bool CExecutorWatcher::AttachExecutorProcess() {
    const std::scoped_lock lock(mutex_);
    if (process_ && !win::WaitFor(*process_, 0)) {
        return true;
    }
    Process found = FindExecutor();
    if (!found) {
        return false;
    }
    process_ = std::move(found);
    ::SetEvent(wake_.get());
    return true;
}

bool CExecutorWatcher::IsWatching() const {
    return Watched() != nullptr;
}

CExecutorWatcher::Process CExecutorWatcher::FindExecutor() {
    auto executors = EnumProcessesOf(ExecutorPath());
    if (executors.empty()) {
        return nullptr;
    }
    return std::make_shared<win::UniqueHandle>(std::move(executors.front().handle));
}

void CExecutorWatcher::Run() {
    while (!stop_) {
        const Process process = Watched();
        const HANDLE objects[] = {wake_.get(), process ? process->get() : nullptr};
        const DWORD woken = ::WaitForMultipleObjects(process ? 2 : 1, objects, FALSE, INFINITE);
        if (woken == WAIT_FAILED) {
            return;
        }
        if (woken == WAIT_OBJECT_0 + 1) {
            OnEnded(process);
        }
    }
}

CExecutorWatcher::Process CExecutorWatcher::Watched() const {
    const std::scoped_lock lock(mutex_);
    return process_;
}

void CExecutorWatcher::OnEnded(const Process& process) {
    const std::scoped_lock lock(mutex_);
    if (process_ == process) {
        process_ = FindExecutor();
    }
    if (notifyWnd_) {
        ::PostMessageW(notifyWnd_, Kitbays::WM_EXECUTOR_EXITED, 0, 0);
    }
}

}  // namespace kitbay
