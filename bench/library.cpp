#include <filesystem>

#include <kitbay/exports.h>

#include "measure.h"
#include "subjects.h"

namespace bench {
namespace {

constexpr double kKilobytesInMegabyte = 1024;
constexpr int kCalls = 1000;

// The first call loads the catalogue that the others are to find unchanged.
void MeasurePolling(const GeneratedSuite& suite, int calls, Report& report) {
    auto* const isInstalled =
        suite.Export<decltype(ExternalIsToolInstall)>("ExternalIsToolInstall");
    Require(isInstalled != nullptr, "the library lacks an export");
    const wchar_t* const ids = suite.Tools().front().ids.c_str();
    Require(isInstalled(ids, FALSE), "the export does not know the tool");

    const double before = HeapKilobytes();
    for (int call = 0; call < calls; ++call) {
        isInstalled(ids, FALSE);
    }
    report.AddAmount(About(suite, "growth in " + std::to_string(calls) + " export calls"),
                     HeapKilobytes() - before, " KB", kKilobytesInMegabyte * calls / kCalls);
}

}  // namespace

void MeasureLibrary(Report& report) {
    const Suites suites;
    MeasurePolling(suites.few, kCalls, report);
    // Every call reads every file, so the larger catalogue gets fewer calls and less room to grow.
    MeasurePolling(suites.many, kCalls / kFewInMany, report);
    report.AddAmount("Kitbay.dll, stripped and signed",
                     std::filesystem::file_size(suites.few.LibraryPath()) / 1024.0, " KB",
                     kKilobytesInMegabyte);
}

}  // namespace bench
