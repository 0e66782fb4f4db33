#include <cstdio>
#include <cstdlib>
#include <exception>

#include "subjects.h"
#include "support/ui_host.h"

int main() try {
    test::UiHost host;
    const bench::Suites suites;
    bench::Report report;
    bench::MeasureCatalog(suites, report);
    bench::MeasureSearch(suites, report);
    bench::MeasurePage(suites, host, report);
    bench::MeasureLibrary(report);
    return report.AllMet() ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::printf("Cannot measure: %s\n", error.what());
    return EXIT_FAILURE;
}
