// The theme from which layouts and pictures come.
#pragma once

#include <string>
#include <string_view>

#include <tovi/host.h>

#include "toviui/element_ref.h"

namespace kitbay {

// Empty while the module has no host.
ComPtr<IToviTheme> GetHostTheme();
std::wstring GetThemePath(win::ComRef<IToviTheme> theme);
// Points the theme at another folder.
void SetElementString(win::ComRef<IToviTheme> theme, std::wstring_view folder);
std::wstring GetHostThemeFolder();

// Whether the suite's default theme has the newer common layouts. Decided once per process.
bool IsNewThemeVersion();

}  // namespace kitbay
