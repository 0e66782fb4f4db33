#include "page/commands/tool_command.h"

#include <atomic>
#include <functional>
#include <memory>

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
#include "install/tool_removal.h"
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
// read and cleared in the lists' turn, so that one command of the suite alone takes it; until then
// the list shows the change as the mark stands now. `listed` says whether the tool is on the list
// as it shows.
ListChange AddToUserList(const ToolInfo& tool, bool starts, bool& listed) {
    CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
    if (!store) {
        listed = true;
        return ListChange::Settled(true);
    }
    // Written in the turn, on whichever thread carries the change out.
    const auto marked = std::make_shared<std::atomic<bool>>(GetForceUpdateDate() != 0);
    ListChange change = store->EditInstalled(
        [entry = InstalledEntryOf(tool), starts, marked](CEntryToolStore::Entries& entries) {
            if (!HasEntry(entries, entry.Ids) && !(*marked && starts)) {
                entries.insert(entries.begin(), entry);
            }
        },
        [marked] {
            *marked = GetForceUpdateDate() != 0;
            if (*marked) {
                SetForceUpdateDate(HKEY_LOCAL_MACHINE, 0);
            }
        });
    listed = store->ContainsInstalled(tool.IDS);
    return change;
}

void AddToPage(const ToolInfo& tool, NewTileState state) {
    Services().AddMyTool(tool.IDS, state);
    GetMainUI().MarkToolSeen(tool);
}

void Run(const ToolInfo& tool, const CCommandParser& command) {
    const bool started = StartTool(tool);
    bool listed = false;
    // A tile of a tool that the list leaves out would show what nothing stores.
    SayIfNotStored(AddToUserList(tool, true, listed));
    if (listed) {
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

// As on every road, a tool that cannot join the user's list is not installed: the listing is put
// in line before `show`, and `install` runs once it is stored. A command shows its prompt whether
// or not the page is shown, as the ban does.
void ListForInstall(const ToolInfo& tool, const std::function<void()>& show,
                    std::function<void()> install) {
    bool listed = false;
    const ListChange listing = AddToUserList(tool, false, listed);
    show();
    InstallOnceListed(tool, listing, std::move(install), [](const std::wstring& text) {
        ShowMessageBox(nullptr, settings::kProductName, text, MB_OK | MB_ICONWARNING);
    });
}

void InstallThroughModuleUpdater(const ToolInfo& tool, const CCommandParser& command) {
    ListForInstall(
        tool, [] {},
        [&tool, command] {
            RunProcess(win::JoinPath(GetSuiteDir(), settings::kModuleUpdateProgram),
                       BuildModuleUpdateArguments(tool.IDS, command, IsZefaHost(), FindSupplement),
                       SW_SHOW);
        });
}

void InstallThroughExecutor(const ToolInfo& tool, const CCommandParser& command) {
    Services().ReportShowFunction(true, true);
    ListForInstall(
        tool,
        [&tool] {
            CStateBroadcaster::Instance().Notify(tool.IDS, StateCode::Installing);
            Services().SelectMyTools();
            AddToPage(tool, NewTileState::Installing);
        },
        [&tool, position = command.g] {
            CExecutorClient::Instance().DispatchUnlessInstalling(tool);
            CStatReporter::Instance().ReportFunction(tool.IDS, L"install", position);
        });
}

}  // namespace

void RunToolCommand(const CCommandParser& command) {
    const ToolInfo* const tool = CToolCatalog::Instance().FindTool(command.funName);
    if (!tool || RefuseIfBanned(*tool)) {
        return;
    }
    if (IsBeingRemoved(tool->IDS)) {
        ShowMessageBox(nullptr, settings::kProductName, BeingRemovedText(*tool),
                       MB_OK | MB_ICONWARNING);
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
