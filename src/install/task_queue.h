#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace kitbay {

struct ExecutorTask {
    enum class Type { Install, Cancel };
    // Rises with every task that is queued.
    using Number = std::uint64_t;

    Type type;
    std::wstring ids;
    Number number = 0;

    bool operator==(const ExecutorTask&) const = default;
};

// What is still to be said to the executor, oldest first, and so in the order of their numbers.
// Ids are compared ignoring case. A push answers the new task's number.
class TaskQueue {
public:
    // Takes the place of a waiting install of the tool, and of the cancel that was meant for that.
    ExecutorTask::Number PushInstall(const std::wstring& ids);
    // Takes the place of a waiting cancel. A waiting install stays ahead of it.
    ExecutorTask::Number PushCancel(const std::wstring& ids);
    std::optional<ExecutorTask> PopFront();

    bool HasInstalls() const;
    bool HasTaskFor(std::wstring_view ids) const;

private:
    using Tasks = std::deque<ExecutorTask>;

    Tasks::const_iterator Find(ExecutorTask::Type type, std::wstring_view ids) const;
    bool Erase(ExecutorTask::Type type, std::wstring_view ids);

    Tasks tasks_;
    ExecutorTask::Number last_ = 0;
};

}  // namespace kitbay
