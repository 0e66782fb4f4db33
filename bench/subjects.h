// What is measured. Each function adds its rows to the report.
#pragma once

#include <string>
#include <vector>

#include "generated_suite.h"
#include "report.h"

namespace test {
class UiHost;
}

namespace bench {

inline constexpr int kFewTools = 200;
inline constexpr int kManyTools = 2000;
inline constexpr int kFewInMany = kManyTools / kFewTools;
// Ten times the tools may take this many times as long.
inline constexpr double kMostGrowth = 12;

struct Suites {
    GeneratedSuite few{kFewTools};
    GeneratedSuite many{kManyTools};
};

// The name of a row about one of the catalogues.
inline std::string About(const GeneratedSuite& suite, const std::string& what) {
    return what + ", " + std::to_string(suite.Tools().size()) + " tools";
}

void MeasureCatalog(const Suites& suites, Report& report);
void MeasureSearch(const Suites& suites, Report& report);
void MeasurePage(const Suites& suites, test::UiHost& host, Report& report);
// What the program does when it is started as another program of the suite that stores a list:
// answers the low half of the performance counter just before the write.
int StoreListAsAnotherProgram(const std::vector<std::wstring>& ids);
// Makes suites of its own, whose libraries show no page.
void MeasureLibrary(Report& report);

}  // namespace bench
