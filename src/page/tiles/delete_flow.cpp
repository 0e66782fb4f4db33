#include "page/tiles/delete_flow.h"

#include <algorithm>
#include <vector>

#include "catalog/tool_catalog.h"
#include "core/dispatch.h"
#include "core/simple_thread.h"
#include "core/stat_reporter.h"
#include "install/tool_removal.h"
#include "install/tool_uninstaller.h"
#include "page/my_tools/my_kitbay_ui.h"
#include "page/pages.h"
#include "page/tiles/tool_tile.h"
#include "toviui/prompt.h"
#include "win/immortal.h"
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

void SayItFailed(const ToolInfo& tool) {
    ShowPrompt(win::Format(L"很遗憾，%s删除失败！", tool.Name), MB_OK | MB_ICONWARNING);
}

void TakeOffView(const std::wstring& ids) {
    if (CMyKitbayUI* view = FindMyToolsView()) {
        view->RemoveTool(ids);
    }
}

// What the worker found, told on the UI thread.
void Tell(const ToolInfo& tool, Removal removal) {
    switch (removal) {
    case Removal::MayNotBeClosed:
        // It was started while the question was up.
        AskToClose(tool);
        return;
    case Removal::ListsUnavailable:
    case Removal::UninstallFailed:
    case Removal::NotUnlisted:
        SayItFailed(tool);
        return;
    case Removal::FinishesElsewhere:
        return;
    case Removal::Done:
        TakeOffView(tool.IDS);
        AnnounceToolDeleted(tool.IDS);
        CStatReporter::Instance().ReportEvent(L"kitbay_delete", tool.IDS);
        return;
    }
}

// The tools whose delete this page runs on a worker. UI thread only.
std::vector<std::wstring>& PageDeletes() {
    static win::Immortal<std::vector<std::wstring>> deletes;
    return *deletes;
}

void ForgetPageDelete(const std::wstring& ids) {
    auto& deletes = PageDeletes();
    if (const auto found = std::ranges::find(deletes, ids); found != deletes.end()) {
        deletes.erase(found);
    }
}

void EndForTile(const std::weak_ptr<CToolTile>& tile) {
    if (const auto owner = tile.lock()) {
        owner->OnDeleteEnded();
    }
}

// A view that was built again meanwhile shows the tool with a tile of its own.
void EndForTiles(const std::weak_ptr<CToolTile>& tile, const std::wstring& ids) {
    const auto asked = tile.lock();
    EndForTile(asked);
    if (CMyKitbayUI* view = FindMyToolsView()) {
        if (const auto now = view->FindTileById(ids); now && now != asked && now->IsDeleting()) {
            now->OnDeleteEnded();
        }
    }
}

}  // namespace

void RunDeleteFlow(const ToolInfo& tool, std::weak_ptr<CToolTile> tile) {
    // One removal of a tool at a time, such as an export's in this process.
    if (IsBeingRemoved(tool.IDS) || !CheckRunning(tool) || !Confirm(tool)) {
        EndForTile(tile);
        return;
    }
    if (const auto owner = tile.lock()) {
        owner->OnDeleteUnderWay();
    }
    // Until this one has been told, another delete of the tool, such as another program's request,
    // is refused or waits.
    auto underWay = std::make_shared<RemovalUnderWay>(tool.IDS);
    const CSimpleThread worker([&tool, tile, underWay]() mutable {
        const Removal removal = TakeOffTheMachine(
            tool, {.uninstaller = CToolUninstaller::Caller::Page,
                   .listedUntilItsProgramTells = true,
                   // Its pins go in the same turn, whatever the shortcuts do meanwhile.
                   .unlist = [&tool](CEntryToolStore& store, DWORD longestWaitMs) {
                       return store.ForgetTool(tool.IDS, longestWaitMs);
                   }});
        PostToUiThread([&tool, tile = std::move(tile), underWay = std::move(underWay), removal] {
            ForgetPageDelete(tool.IDS);
            Tell(tool, removal);
            EndForTiles(tile, tool.IDS);
        });
    });
    if (worker.IsStarted()) {
        PageDeletes().push_back(tool.IDS);
    } else {
        // Nothing has been done yet.
        SayItFailed(tool);
        EndForTile(tile);
    }
}

bool IsPageDeleteUnderWay(std::wstring_view ids) {
    return std::ranges::any_of(
        PageDeletes(), [&](const std::wstring& other) { return win::EqualsNoCase(other, ids); });
}

}  // namespace kitbay
