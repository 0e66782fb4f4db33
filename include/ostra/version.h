// The suite's version library.
#pragma once

#include <windows.h>

namespace ostra {

inline constexpr wchar_t kVersionLibraryName[] = L"Ostraver.dll";

// "IsHavrelLiteVersion"
using IsLiteVersionProc = BOOL WINAPI();

}  // namespace ostra
