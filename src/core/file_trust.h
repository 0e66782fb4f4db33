// Decides which files the module may load or start.
#pragma once

#include <string>

#include "win/handle.h"

namespace kitbay {

// Whether the file is as one of the suite's publishers signed it. The loaders and starters of this
// floor ask for themselves.
bool IsFileTrusted(const std::wstring& path);

// Checks a file and keeps it from being changed or replaced for as long as this object lives, so
// that what is loaded or started is what was checked.
class TrustedFile {
public:
    explicit TrustedFile(const std::wstring& path);

    explicit operator bool() const { return hold_ != nullptr; }
    // Absolute, so that no search path can lead to another file.
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
    win::UniqueHandle hold_;
};

}  // namespace kitbay
