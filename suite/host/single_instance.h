// One Havrel runs at a time, and later starts only bring it their command lines.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "win/handle.h"

namespace havrel {

inline constexpr wchar_t kMainWindowClass[] = L"HavrelMainWindow";

// The process is the first for as long as it lives and holds the answer. Empty when another process
// is, which has then been handed the line, or is hung and never took it.
win::UniqueHandle BecomeFirstOrHandOver(std::wstring_view commandLine);

// The line in a WM_COPYDATA, when that comes from a later start.
std::optional<std::wstring> HandedOverLine(const COPYDATASTRUCT& data);

}  // namespace havrel
