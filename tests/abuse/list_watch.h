#pragma once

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

    // Reads the list again. Throws when it has lost a tool without an excuse, or holds one twice.
    void Check();

    const std::vector<std::wstring>& Tools() const { return tools_; }
    size_t Losses() const { return losses_; }

private:
    const wchar_t* valueName_;
    size_t capacity_;
    std::vector<std::wstring> tools_;
    std::multiset<std::wstring> excused_;
    size_t losses_ = 0;
};

}  // namespace abuse
