#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "core/file_trust.h"

namespace kitbay {

// The file of the input-method program. It runs from a per-user copy, so that the suite's own file
// stays free to be updated.
class ImeProgram {
public:
    // Finds or makes the copy, and falls back on the suite's file. Without a trusted file of either
    // kind, Start does nothing.
    void Prepare();
    // Waits a few seconds at most for the program to put its window into `edit`.
    void Start(HWND edit, const LOGFONTW& font, COLORREF background) const;
    // A copy that is still running stays.
    void RemoveCopy();

private:
    bool CopyImeExecutable(const std::wstring& source, const std::wstring& copy);

    std::wstring runPath_;
    std::wstring copyPath_;
    std::optional<TrustedFile> heldCopy_;
};

}  // namespace kitbay
