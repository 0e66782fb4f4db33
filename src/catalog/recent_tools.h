#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/lists_writer.h"

namespace kitbay {

// The last four tools that the user started from a tile, newest first.
class CRecentTools {
public:
    static CRecentTools& Instance();

    // Nothing usable stored is an empty list.
    void Load();
    // Also saves the list, once this process has its turn; nothing when no turn can be had.
    ListChange Add(const std::wstring& ids);
    bool Contains(std::wstring_view ids) const;

private:
    bool Save() const;
    void PutFirst(const std::wstring& ids);

    mutable std::mutex mutex_;
    std::vector<std::wstring> ids_;
    // Added and not stored yet, oldest first.
    std::vector<std::wstring> pending_;
};

}  // namespace kitbay
