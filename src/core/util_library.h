// The suite's utility library, through which tools start without the host's rights.
#pragma once

#include <string>

#include <ostra/util.h>

#include "win/handle.h"

namespace kitbay {

// Holds one of the suite's libraries that hand out a table of functions.
class COstraPublicDLLHelper {
public:
    // False when the library is refused, is of another kind or fails to initialise.
    bool LoadPublicDll(const std::wstring& path);
    bool IsLoaded() const { return library_ != nullptr; }

    // Null when the library has no such entry.
    template <class Proc>
    Proc* Entry(UINT32 index) const {
        const bool filled = library_ && index < table_.count && index < table_.kCapacity;
        return filled ? reinterpret_cast<Proc*>(table_.entries[index]) : nullptr;
    }

private:
    win::UniqueModule library_;
    ostra::ExportTable table_;
};

// Whether the suite folder's utility library is loaded. Only the first call tries.
bool LoadUtilLibraryOnce();

// Whether that library is loaded and offers its shell-open entry.
bool CanUtilShellOpen();

// Starts a trusted file through the utility library.
bool UtilShellOpen(const std::wstring& file, const std::wstring& parameters);

}  // namespace kitbay
