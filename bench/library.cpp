#include <filesystem>

#include <kitbay/exports.h>

#include "core/suite_registry.h"
#include "measure.h"
#include "subjects.h"
#include "win/strings.h"

namespace bench {
namespace {

constexpr double kKilobytesInMegabyte = 1024;
constexpr int kCalls = 1000;
constexpr int kListRounds = 12;
// Taking a tool off the list cost 1.15 times a query while each process wrote its own copy of the
// list back; taking turns with the suite's other programs may add half of that again.
constexpr double kMostOverQuery = 1.7;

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

// Each call reads the catalogue anew, as a query by the export that reads no more does.
void MeasureListChange(const GeneratedSuite& suite, Report& report) {
    auto* const isInstalled =
        suite.Export<decltype(ExternalIsToolInstall)>("ExternalIsToolInstall");
    auto* const uninstall =
        suite.Export<decltype(ExternalZefaUninstallToolEx)>("ExternalZefaUninstallToolEx");
    Require(isInstalled && uninstall, "the library lacks an export");
    const std::wstring& ids = suite.Tools().front().ids;
    const std::wstring listed = win::Format(LR"(<Tools><Tool Ids="%s"/><Tool Ids="%s"/></Tools>)",
                                            ids, suite.Tools().back().ids);
    const auto list = [&] {
        kitbay::OpenModuleKey(kitbay::KeyAccess::Write).WriteString(L"InstalledTools", listed);
    };
    list();
    Require(uninstall(ids.c_str()) == TRUE && !isInstalled(ids.c_str(), FALSE),
            "the export does not take the tool off the list");

    const auto times = TimeInTurns(kListRounds, {{[&] {
                                                     list();
                                                     isInstalled(ids.c_str(), FALSE);
                                                 }},
                                                 {[&] {
                                                     list();
                                                     uninstall(ids.c_str());
                                                 }}});
    report.AddRatio(About(suite, "a tool off the list by an export"), times[1],
                    "a query by an export", times[0], kMostOverQuery);
    list();
}

}  // namespace

void MeasureLibrary(Report& report) {
    const Suites suites;
    MeasureListChange(suites.few, report);
    MeasurePolling(suites.few, kCalls, report);
    // Every call reads every file, so the larger catalogue gets fewer calls and less room to grow.
    MeasurePolling(suites.many, kCalls / kFewInMany, report);
    report.AddAmount("Kitbay.dll, stripped and signed",
                     std::filesystem::file_size(suites.few.LibraryPath()) / 1024.0, " KB",
                     kKilobytesInMegabyte);
}

}  // namespace bench
