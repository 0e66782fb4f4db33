#include "page/tiles/delete_flow.h"

#include "catalog/tool_catalog.h"
#include "core/stat_reporter.h"
#include "install/tool_removal.h"
#include "install/tool_uninstaller.h"
#include "page/my_tools/my_kitbay_ui.h"
#include "page/pages.h"
#include "toviui/prompt.h"
#include "win/strings.h"

namespace kitbay {
namespace {

bool CheckRunning(const ToolInfo& tool) {
    const bool blocked = BlocksRemoval(tool);
    if (blocked) {
        AskToClose(tool);
    }
    return !blocked;
}

bool Confirm(const ToolInfo& tool) {
    return !tool.IsInstalled() ||
           ShowPrompt(win::Format(L"您确定要删除%s吗？", tool.Name),
                      MB_OKCANCEL | MB_ICONQUESTION) == MessageBoxResult::FirstButton;
}

// False when the flow ends here: it failed, or the tool's own program will ask for the rest.
bool Uninstall(const ToolInfo& tool) {
    // The tool may have been started while the question was up.
    if (!MakeWayForRemoval(tool)) {
        AskToClose(tool);
        return false;
    }
    if (!NeedsUninstall(tool)) {
        return true;
    }
    if (!CToolUninstaller::Instance().Uninstall(tool)) {
        ShowPrompt(win::Format(L"很遗憾，%s删除失败！", tool.Name), MB_OK | MB_ICONWARNING);
        return false;
    }
    return !UninstallFinishesElsewhere(tool);
}

void Announce(const ToolInfo& tool) {
    AnnounceToolDeleted(tool.IDS);
    CStatReporter::Instance().ReportEvent(L"kitbay_delete", tool.IDS);
}

}  // namespace

bool RemoveFromLists(const std::wstring& ids) {
    CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
    // The wait serves what is sent to the page meanwhile.
    if (store && !store->RemoveInstalled(ids, CEntryToolStore::kLongTurnWaitMs)) {
        return false;
    }
    if (CMyKitbayUI* view = FindMyToolsView()) {
        view->RemoveTool(ids);
    }
    return true;
}

void RunDeleteFlow(const ToolInfo& tool) {
    if (!CheckRunning(tool) || !Confirm(tool) || !Uninstall(tool)) {
        return;
    }
    if (!RemoveFromLists(tool.IDS)) {
        ShowPrompt(win::Format(L"很遗憾，%s删除失败！", tool.Name), MB_OK | MB_ICONWARNING);
        return;
    }
    Announce(tool);
}

}  // namespace kitbay
