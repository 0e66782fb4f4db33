#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kitbay {

// The last four tools that the user started from a tile, newest first.
class CRecentTools {
public:
    static CRecentTools& Instance();

    // Nothing usable stored is an empty list.
    void Load();
    // Also saves the list. Changes nothing when it cannot have its turn.
    void Add(const std::wstring& ids);
    bool Contains(std::wstring_view ids) const;

private:
    void Save() const;

    mutable std::mutex mutex_;
    std::vector<std::wstring> ids_;
};

}  // namespace kitbay
