#include "install/executor_end.h"

#include "install/report_gate.h"

namespace kitbay {

ExecutorEnd ExecutorEnd::AllBut(const std::set<std::wstring>& held) {
    std::set<std::wstring> keys;
    for (const std::wstring& ids : held) {
        keys.insert(ReportKey(ids));
    }
    return {std::move(keys), false};
}

ExecutorEnd ExecutorEnd::Only(std::wstring_view ids) {
    return {{ReportKey(ids)}, true};
}

bool ExecutorEnd::Ends(std::wstring_view ids) const {
    return keys_.contains(ReportKey(ids)) == only_;
}

}  // namespace kitbay
