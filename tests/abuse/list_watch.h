#pragma once

#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace abuse {

// Watches one of the user's stored lists for tools that leave it unasked.
class ListWatch {
public:
    // Into a list of `capacity` tools, a new one may come by pushing another out.
    explicit ListWatch(const wchar_t* valueName, size_t capacity = SIZE_MAX);

    // Somebody has asked for the tool to go, which excuses one loss of it, now or later.
    void Excuse(const std::wstring& ids) { excused_.insert(ids); }
    // For when no request can be under way any more.
    void ForgetExcuses() { excused_.clear(); }
    // From now on a tool that has left may come back only in the while after AllowReturns.
    void WatchReturns() { watchesReturns_ = true; }
    // Somebody may soon add tools, which may be some that have left.
    void AllowReturns() { returnsAllowedUntil_ = Clock::now() + kReturnTime; }

    // Reads the list again. Throws when it has lost a tool without an excuse, holds one twice, or,
    // if it watches that, has a tool back that nobody could have added. While `busy`, others may.
    void Check(bool busy = false);

    const std::vector<std::wstring>& Tools() const { return tools_; }
    size_t Losses() const { return losses_; }

private:
    using Clock = std::chrono::steady_clock;
    // What the host does with a click or a command has reached the registry by then.
    static constexpr std::chrono::seconds kReturnTime{3};

    const wchar_t* valueName_;
    size_t capacity_;
    std::vector<std::wstring> tools_;
    std::multiset<std::wstring> excused_;
    std::set<std::wstring> left_;
    Clock::time_point returnsAllowedUntil_;
    bool watchesReturns_ = false;
    size_t losses_ = 0;
};

}  // namespace abuse
