#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace kitbay {

struct ExecutorTask {
    enum class Type { Install, Cancel };

    Type type;
    std::wstring ids;

    bool operator==(const ExecutorTask&) const = default;
};

// What is still to be said to the executor, oldest first. Ids are compared ignoring case.
class TaskQueue {
public:
    // Takes the place of a waiting install of the tool, and of the cancel that was meant for that.
    void PushInstall(const std::wstring& ids);
    // Takes the place of a waiting cancel. A waiting install stays ahead of it.
    void PushCancel(const std::wstring& ids);
    std::optional<ExecutorTask> PopFront();

    bool IsEmpty() const { return tasks_.empty(); }
    bool HasInstalls() const;
    bool HasTaskFor(std::wstring_view ids) const;

private:
    using Tasks = std::deque<ExecutorTask>;

    Tasks::const_iterator Find(ExecutorTask::Type type, std::wstring_view ids) const;
    bool Erase(ExecutorTask::Type type, std::wstring_view ids);

    Tasks tasks_;
};

}  // namespace kitbay
