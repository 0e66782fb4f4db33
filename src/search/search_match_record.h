#pragma once

#include <string>

namespace kitbay {

// One tool that a search found, and one row of the result list.
struct SearchMatchRecord {
    std::wstring id;
    std::wstring name;
    // Text to search for inside the tool. The index leaves it empty.
    std::wstring keyword;
};

}  // namespace kitbay
