#include "page/commands/tool_command.h"

#include "catalog/state_broadcaster.h"
#include "catalog/tool_catalog.h"
#include "core/editions.h"
#include "core/module_state.h"
#include "core/process_starter.h"
#include "core/stat_reporter.h"
#include "core/suite_paths.h"
#include "core/suite_registry.h"
#include "install/executor_client.h"
#include "install/install_listing.h"
#include "install/tool_start.h"
#include "page/commands/admin_ban.h"
#include "page/commands/module_update_line.h"
#include "page/main/main_ui.h"
#include "page/pages.h"
#include "page/standalone/main_dlg.h"
#include "search/search_manager.h"
#include "toviui/message_box.h"
#include "win/path.h"
#include "win/strings.h"

namespace kitbay {
namespace {

bool RefuseIfBanned(const ToolInfo& tool) {
    const bool banned = IsCompatHostNewUi() && IsToolBannedByAdmin(tool.Name);
    if (banned) {
        ShowMessageBox(nullptr, settings::kManagedEditionName,
                       win::Format(L"%s已被管理员禁止使用！", tool.Name), MB_ICONERROR);
    }
    return banned;
}

// The mark that another program's uninstall leaves is used up by the next command that reaches the
// user's list, whatever it does, and only a start then leaves its tool off the list. The mark is
// read and cleared in the lists' turn, so that one command of the suite alone takes it. False when
// the tool is not on the list afterwards, also when the change could not have its turn.
bool AddToUserList(const ToolInfo& tool, bool starts) {
    CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
    if (!store) {
        return true;
    }
    bool listed = false;
    const bool stored = store->EditInstalled([&](CEntryToolStore::Entries& entries) {
        listed = HasEntry(entries, tool.IDS);
        const bool marked = GetForceUpdateDate() != 0;
        if (marked) {
            SetForceUpdateDate(HKEY_LOCAL_MACHINE, 0);
        }
        if (!listed && !(marked && starts)) {
            entries.insert(entries.begin(), InstalledEntryOf(tool));
            listed = true;
        }
    });
    return stored && listed;
}

void AddToPage(const ToolInfo& tool, NewTileState state) {
    Services().AddMyTool(tool.IDS, state);
    GetMainUI().MarkToolSeen(tool);
}

void Run(const ToolInfo& tool, const CCommandParser& command) {
    const bool started = StartTool(tool);
    // A tile of a tool that the list leaves out would show what nothing stores.
    if (AddToUserList(tool, true)) {
        AddToPage(tool, NewTileState::Normal);
    } else {
        GetMainUI().MarkToolSeen(tool);
    }
    if (started) {
        CStatReporter::Instance().ReportFunction(tool.IDS, L"run", command.g);
    }
}

std::optional<SupplementRecord> FindSupplement(const std::wstring& ids) {
    CKitbaySearchMgrImpl& manager = CKitbaySearchMgrImpl::Instance();
    manager.LoadSupplement();
    return manager.FindSupplement(ids);
}

// As on every road, a tool that cannot join the user's list is not installed. A command shows its
// prompt whether or not the page is shown, as the ban does.
bool ListForInstall(const ToolInfo& tool) {
    if (AddToUserList(tool, false)) {
        return true;
    }
    ShowMessageBox(nullptr, settings::kProductName, NotListedText(tool), MB_OK | MB_ICONWARNING);
    return false;
}

void InstallThroughModuleUpdater(const ToolInfo& tool, const CCommandParser& command) {
    if (!ListForInstall(tool)) {
        return;
    }
    RunProcess(win::JoinPath(GetSuiteDir(), settings::kModuleUpdateProgram),
               BuildModuleUpdateArguments(tool.IDS, command, IsZefaHost(), FindSupplement),
               SW_SHOW);
}

void InstallThroughExecutor(const ToolInfo& tool, const CCommandParser& command) {
    Services().ReportShowFunction(true, true);
    if (!ListForInstall(tool)) {
        return;
    }
    CStateBroadcaster::Instance().Notify(tool.IDS, StateCode::Installing);
    Services().SelectMyTools();
    AddToPage(tool, NewTileState::Installing);
    CExecutorClient::Instance().DispatchUnlessInstalling(tool);
    CStatReporter::Instance().ReportFunction(tool.IDS, L"install", command.g);
}

}  // namespace

void RunToolCommand(const CCommandParser& command) {
    const ToolInfo* const tool = CToolCatalog::Instance().FindTool(command.funName);
    if (!tool || RefuseIfBanned(*tool)) {
        return;
    }
    if (command.update.empty() && tool->IsInstalled()) {
        Run(*tool, command);
        return;
    }
    if (CMainDlg* const window = CMainDlg::Find()) {
        window->Reveal();
    }
    if (command.moduleUpdate == L"1") {
        InstallThroughModuleUpdater(*tool, command);
    } else {
        InstallThroughExecutor(*tool, command);
    }
}

}  // namespace kitbay
