// The files of the suite, in whose folder, or its Utils, this program lies.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace havrel {

std::wstring SuitePath(std::wstring_view relative);

// Loads a library for good. Null when it is missing or no trusted publisher has signed it.
HMODULE LoadSuiteLibrary(std::wstring_view relative);

}  // namespace havrel
