#include "win/library.h"

#include <filesystem>

#include <kitbay/exports.h>

#include "core/suite_registry.h"
#include "measure.h"
#include "subjects.h"
#include "win/path.h"
#include "win/process.h"
#include "win/strings.h"

namespace bench {
namespace {

constexpr double kKilobytesInMegabyte = 1024;
constexpr int kCalls = 1000;
constexpr int kListRounds = 12;
// Taking a tool off the list cost 1.15 times a query while each process wrote its own copy of the
// list back; taking turns with the suite's other programs may add half of that again.
constexpr double kMostOverQuery = 1.7;
// Beside a page that follows the lists it was 1.09 times a query before the page watched them, and
// the watch may add a fifth of that.
constexpr double kMostOverQueryBesideAPage = 1.09 * 1.2;
constexpr DWORD kHostWaitMs = 30'000;

// The suite's own host, whose pages follow every change that the exports store.
class WatchingHost {
public:
    WatchingHost() {
        const std::wstring utils = win::ParentFolder(win::ModulePath(nullptr));
        process_ = win::StartProcess(win::JoinPath(win::ParentFolder(utils), L"Havrel.exe"), L"");
        Require(process_ != nullptr, "the host did not start");
        for (DWORD waited = 0; !::FindWindowW(L"HavrelMainWindow", nullptr); waited += 50) {
            Require(waited < kHostWaitMs, "the host shows no window");
            ::Sleep(50);
        }
        // Its pages are built, and its first reads are done.
        ::Sleep(2000);
    }
    WatchingHost(const WatchingHost&) = delete;
    WatchingHost& operator=(const WatchingHost&) = delete;
    ~WatchingHost() {
        ::PostMessageW(::FindWindowW(L"HavrelMainWindow", nullptr), WM_CLOSE, 0, 0);
        if (!win::WaitFor(process_, kHostWaitMs)) {
            ::TerminateProcess(process_.get(), 1);
        }
    }

private:
    win::UniqueHandle process_;
};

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
void MeasureListChange(const GeneratedSuite& suite, Report& report, const std::string& where,
                       double most) {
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
    report.AddRatio(About(suite, "a tool off the list by an export" + where),
                    Compare(times[1], times[0]), "a query by an export", most);
    list();
}

}  // namespace

void MeasureLibrary(Report& report) {
    const Suites suites;
    MeasureListChange(suites.few, report, "", kMostOverQuery);
    {
        const WatchingHost host;
        MeasureListChange(suites.few, report, " beside a page", kMostOverQueryBesideAPage);
    }
    MeasurePolling(suites.few, kCalls, report);
    // Every call reads every file, so the larger catalogue gets fewer calls and less room to grow.
    MeasurePolling(suites.many, kCalls / kFewInMany, report);
    report.AddAmount("Kitbay.dll, stripped and signed",
                     std::filesystem::file_size(suites.few.LibraryPath()) / 1024.0, " KB",
                     kKilobytesInMegabyte);
}

}  // namespace bench
