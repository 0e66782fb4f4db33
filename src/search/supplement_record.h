#pragma once

#include <string>

namespace kitbay {

// What the supplement file says of one tool, for the suite's module updater.
struct SupplementRecord {
    std::wstring ids;
    std::wstring replaceids;  // The update id and section id to use instead.
    std::wstring execarg;
};

}  // namespace kitbay
