#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace kitbay {

// Whose installs an end of the executor ends: by default every tool's. A tool whose reports are
// held back when it ends is left out, and ended on its own once they have been heard, so that
// nobody waits for it but those who hear of that tool. Ids are compared as records carry them,
// ignoring case.
class ExecutorEnd {
public:
    ExecutorEnd() = default;
    static ExecutorEnd AllBut(const std::set<std::wstring>& held);
    static ExecutorEnd Only(std::wstring_view ids);

    bool Ends(std::wstring_view ids) const;
    // Whether this is the end of one held tool's install, after the rest were ended.
    bool IsOfOneTool() const { return only_; }

private:
    ExecutorEnd(std::set<std::wstring> keys, bool only) : keys_(std::move(keys)), only_(only) {}

    std::set<std::wstring> keys_;
    bool only_ = false;
};

}  // namespace kitbay
