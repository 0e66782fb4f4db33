// The exports through which other programs query, install and uninstall a tool.
#include <memory>
#include <optional>

#include <kitbay/exports.h>
#include <kitbay/installer.h>

#include "catalog/state_broadcaster.h"
#include "catalog/tool_catalog.h"
#include "core/dispatch.h"
#include "core/engine_library.h"
#include "core/module_state.h"
#include "core/process_starter.h"
#include "core/settings.h"
#include "core/stat_reporter.h"
#include "core/suite_registry.h"
#include "install/executor_client.h"
#include "install/installer/installer.h"
#include "install/tool_removal.h"
#include "install/tool_uninstaller.h"
#include "module/external_call.h"
#include "win/strings.h"

using namespace kitbay;

namespace {

const ToolInfo* FindTool(LPCWSTR ids) {
    return CToolCatalog::Instance().FindTool(win::ViewOf(ids));
}

bool IsListed(std::wstring_view ids) {
    const CEntryToolStore* store = CToolCatalog::Instance().GetEntryStore();
    return store && store->ContainsInstalled(ids);
}

// Only the catalogue's own id goes into the command line, never the caller's text.
bool HandInstallToPage(const ToolInfo& tool) {
    return ShellRun(Locator().ResolveSuitePath(settings::kMainProgram), L"/funname=" + tool.IDS);
}

bool InstallHere(const ToolInfo& tool) {
    CStateBroadcaster::Instance().Notify(tool.IDS, StateCode::Installing);
    const bool started = CExecutorClient::Instance().DispatchAndWait(tool);
    CStatReporter::Instance().ReportFunction(tool.IDS, L"install", L"Kitbay");
    return started;
}

void Announce(const ToolInfo& tool) {
    // In a host's own process the listeners are views, and the caller may be any thread.
    if (ModuleState::Instance().IsExternalMode() ||
        !PostToUiThread([&tool] { AnnounceToolDeleted(tool.IDS); })) {
        AnnounceToolDeleted(tool.IDS);
        CExecutorClient::Instance().Flush(tool.IDS);
    }
}

// How long an uninstall waits for a removal of the same tool that another road of this process,
// such as the page, has under way: longer than the page takes to end its processes and run its
// uninstall program.
constexpr DWORD kOtherRemovalWaitMs = 20'000;

int AnswerFor(Removal removal, int refusal) {
    switch (removal) {
    case Removal::MayNotBeClosed:
        return refusal;
    // Its own uninstall program tells the page that takes it over.
    case Removal::FinishesElsewhere:
    case Removal::Gone:
    case Removal::Done:
    case Removal::UnderWay:
        return TRUE;
    case Removal::ListsUnavailable:
    case Removal::UninstallFailed:
    case Removal::NotUnlisted:
        break;
    }
    return FALSE;
}

int UninstallHere(const ToolInfo& tool, int refusal) {
    // One removal of a tool at a time in a process: this one answers from the one under way.
    std::shared_ptr<RemovalUnderWay> removal;
    while (!(removal = RemovalUnderWay::Begin(tool.IDS))) {
        if (const std::optional<Removal> other = AwaitRemoval(tool.IDS, kOtherRemovalWaitMs)) {
            return AnswerFor(*other, refusal);
        }
    }
    // Waited for as long as in a process of its own, also where a host has started the module.
    const Removal result = TakeOffTheMachine(tool,
                                             {.uninstaller = CToolUninstaller::Caller::OtherProgram,
                                              .listedUntilItsProgramTells = false,
                                              .listWaitMs = CEntryToolStore::kTurnWaitMs},
                                             removal);
    if (result == Removal::Done || result == Removal::Gone) {
        Announce(tool);
    }
    return AnswerFor(result, refusal);
}

}  // namespace

BOOL WINAPI ExternalIsToolInstall(LPCWSTR ids, BOOL verify) {
    return RunExport([&] {
        if (win::ViewOf(ids).empty()) {
            return false;
        }
        LoadEngineLibrary();  // It has the XML reader.
        CToolCatalog::Instance().Reload(ListsPurpose::Query);
        CToolCatalog::Instance().WaitForLoad();
        const ToolInfo* tool = FindTool(ids);
        return IsListed(ids) && (!verify || (tool && tool->IsInstalled()));
    });
}

BOOL WINAPI ExternalZefaInstallTool(LPCWSTR ids, BOOL install) {
    return RunExport([&] {
        EnsureExternalInit();
        const ToolInfo* tool = FindTool(ids);
        if (!tool) {
            return false;
        }
        if (IsBeingRemoved(tool->IDS)) {
            return false;
        }
        if (Kitbays::FindPageNotifyWindow()) {
            return HandInstallToPage(*tool);
        }
        const bool listed = IsListed(tool->IDS);
        if (listed && tool->IsInstalled()) {
            return true;
        }
        // The install starts first, so that nothing listed ever has to be taken back: another
        // program may have found it listed meanwhile. A tool whose install cannot start is not
        // listed, and, as on the page, a tool that cannot be listed is not installed.
        CEntryToolStore* store = CToolCatalog::Instance().GetEntryStore();
        if (install && ((store && !listed && !store->CanStore()) || !InstallHere(*tool))) {
            return false;
        }
        if (!store || listed) {
            return true;
        }
        // An install that has started is answered as started: its listing follows in its turn,
        // which this call waits for only so long. A listing alone that has not begun by then is
        // taken back.
        const ListChange listing = store->EnsureInstalled(*tool);
        const std::optional<bool> stored = listing.Wait(CEntryToolStore::kTurnWaitMs);
        if (install) {
            return true;
        }
        if (stored) {
            return *stored;
        }
        return !store->Withdraw(listing) && listing.Wait(INFINITE).value_or(false);
    });
}

BOOL WINAPI ExternalZefaUninstallTool(LPCWSTR ids) {
    return RunExport([&] {
        EnsureExternalInit();
        const ToolInfo* tool = FindTool(ids);
        if (!tool) {
            return FALSE;
        }
        const DeleteRequest request = Kitbays::FindPageNotifyWindow() && IsListed(tool->IDS)
                                          ? RequestDeleteFromPage(tool->IDS)
                                          : DeleteRequest::NoPage;
        if (request != DeleteRequest::NoPage) {
            // A page that did not take the request changes nothing, and nor does this call.
            return request == DeleteRequest::Taken ? TRUE : FALSE;
        }
        return UninstallHere(*tool, FALSE);
    });
}

int WINAPI ExternalZefaUninstallToolEx(LPCWSTR ids) {
    return RunExport([&] {
        EnsureExternalInit();
        const ToolInfo* tool = FindTool(ids);
        if (!tool) {
            return FALSE;
        }
        SetForceUpdateDate(HKEY_LOCAL_MACHINE, 1);
        return UninstallHere(*tool, Kitbays::kUninstallRefused);
    });
}

// It takes no turn: it may be waiting for the catalogue that another thread's call is loading.
Kitbays::IKitbayInstaller* WINAPI CreateToolInstaller(LPCWSTR ids, LPARAM) {
    return win::AtBorder(nullptr, [&] {
        auto installer = std::make_unique<CInstaller>();
        return !win::ViewOf(ids).empty() && installer->Init(ids) ? installer.release() : nullptr;
    });
}
