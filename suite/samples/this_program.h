// For the programs that lie one folder below the suite's own.
#pragma once

#include <string>
#include <string_view>

namespace samples {

std::wstring ProgramName();
std::wstring SuiteFolder();

// Adds the program's file name and arguments to the suite's Logs\tools.log.
void LogStart(std::wstring_view arguments);

}  // namespace samples
