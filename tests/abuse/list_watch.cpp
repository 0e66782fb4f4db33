#include "list_watch.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "inspected_host.h"
#include "win/strings.h"

namespace abuse {
namespace {

std::wstring Listed(const std::vector<std::wstring>& tools) {
    std::wstring text;
    for (const std::wstring& ids : tools) {
        text += (text.empty() ? L"" : L" ") + ids;
    }
    return text.empty() ? L"nothing" : text;
}

}  // namespace

ListWatch::ListWatch(const wchar_t* valueName, size_t capacity)
    : valueName_(valueName), capacity_(capacity), tools_(StoredIds(valueName)) {}

void ListWatch::Check(bool busy) {
    const std::vector<std::wstring> before = std::exchange(tools_, StoredIds(valueName_));
    // Both lists, for a failure to tell what else changed in the same write.
    const auto fail = [&](std::wstring_view pattern, const std::wstring& ids) {
        throw std::runtime_error(
            win::Narrow(win::Format(pattern, valueName_, ids) +
                        win::Format(L" (it held %s, now %s)", Listed(before), Listed(tools_))));
    };
    if (busy) {
        AllowReturns();
    }
    bool gained = false;
    for (const std::wstring& ids : tools_) {
        if (std::ranges::count(tools_, ids) > 1) {
            fail(L"%s holds %s twice", ids);
        }
        if (std::ranges::count(before, ids) > 0) {
            continue;
        }
        gained = true;
        if (left_.erase(ids) > 0 && watchesReturns_ && Clock::now() > returnsAllowedUntil_) {
            fail(L"%s has %s back, which left it while nobody added tools", ids);
        }
    }
    for (const std::wstring& ids : before) {
        if (std::ranges::count(tools_, ids) > 0) {
            continue;
        }
        ++losses_;
        left_.insert(ids);
        if (gained && before.size() == capacity_ && ids == before.back()) {
            continue;
        }
        if (!excused_.extract(ids)) {
            fail(L"%s has lost %s, which nobody removed", ids);
        }
    }
}

}  // namespace abuse
