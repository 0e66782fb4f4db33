// What the common library has recorded in this process's copy of the suite.
#pragma once

#include <string>
#include <vector>

namespace test {

// The queries, oldest first, each as it was handed over.
std::vector<std::wstring> ReadStatistics();

// The same without the field that holds the module's version, such as L"a=kitbay&b=function".
std::vector<std::wstring> ReadStatisticsWithoutVersion();

void ClearStatistics();

}  // namespace test
