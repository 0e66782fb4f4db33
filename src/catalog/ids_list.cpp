#include "catalog/ids_list.h"

#include <algorithm>

#include "win/strings.h"

namespace kitbay {

std::vector<std::wstring> SplitIdsList(std::wstring_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(L' '), text.size()));
    std::vector<std::wstring> list;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(L';', start), text.size());
        if (const auto ids = win::TrimRight(text.substr(start, end - start)); !ids.empty()) {
            list.emplace_back(ids);
        }
        start = end + 1;
    }
    return list;
}

}  // namespace kitbay
