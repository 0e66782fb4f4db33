/*
 * Runs the measurements one after another and fails when a target is missed or something throws.
 * Started with --store, the program instead plays another process that writes the installed list.
 */
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "subjects.h"
#include "support/ui_host.h"
#include "win/process.h"

int main() try {
    if (const auto arguments = win::ProcessArguments();
        !arguments.empty() && arguments[0] == L"--store") {
        // The exit code carries a clock reading here, not success or failure, and nothing is
        // measured in this process.
        return bench::StoreListAsAnotherProgram({arguments.begin() + 1, arguments.end()});
    }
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
