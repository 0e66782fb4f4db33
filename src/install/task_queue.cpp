#include "install/task_queue.h"

#include <algorithm>
#include <utility>

#include "win/strings.h"

namespace kitbay {

using enum ExecutorTask::Type;

ExecutorTask::Number TaskQueue::PushInstall(const std::wstring& ids) {
    if (Erase(Install, ids)) {
        Erase(Cancel, ids);
    }
    tasks_.push_back({Install, ids, ++last_});
    return last_;
}

ExecutorTask::Number TaskQueue::PushCancel(const std::wstring& ids) {
    Erase(Cancel, ids);
    tasks_.push_back({Cancel, ids, ++last_});
    return last_;
}

std::optional<ExecutorTask> TaskQueue::PopFront() {
    if (tasks_.empty()) {
        return std::nullopt;
    }
    ExecutorTask task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
}

bool TaskQueue::HasInstalls() const {
    return std::ranges::find(tasks_, Install, &ExecutorTask::type) != tasks_.end();
}

bool TaskQueue::HasTaskFor(std::wstring_view ids) const {
    return Find(Install, ids) != tasks_.end() || Find(Cancel, ids) != tasks_.end();
}

TaskQueue::Tasks::const_iterator TaskQueue::Find(ExecutorTask::Type type,
                                                 std::wstring_view ids) const {
    return std::ranges::find_if(tasks_, [&](const ExecutorTask& task) {
        return task.type == type && win::EqualsNoCase(task.ids, ids);
    });
}

bool TaskQueue::Erase(ExecutorTask::Type type, std::wstring_view ids) {
    const auto task = Find(type, ids);
    if (task == tasks_.end()) {
        return false;
    }
    tasks_.erase(task);
    return true;
}

}  // namespace kitbay
