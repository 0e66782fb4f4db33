#include "page/tiles/delete_flow.h"

#include <memory>

#include "catalog/tool_catalog.h"
#include "core/dispatch.h"
#include "core/simple_thread.h"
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

// The user confirmed the delete, so they learn how it ended, also after leaving the page.
void SayItFailed(const ToolInfo& tool) {
    ShowPromptWhenItCan(win::Format(L"很遗憾，%s删除失败！", tool.Name), MB_OK | MB_ICONWARNING);
}

void TakeOffView(const std::wstring& ids) {
    if (CMyKitbayUI* view = FindMyToolsView()) {
        view->RemoveTool(ids);
    }
}

// What the worker found, told on the UI thread. The tiles leave the look of the delete first.
void Tell(const ToolInfo& tool, Removal removal, RemovalUnderWay& underWay) {
    if (removal != Removal::Done) {
        underWay.End();
    }
    switch (removal) {
    case Removal::MayNotBeClosed:
        // It was started while the question was up.
        AskToClose(tool);
        return;
    case Removal::ListsUnavailable:
    case Removal::UninstallFailed:
    case Removal::NotUnlisted:
    case Removal::Gone:
    case Removal::UnderWay:
        SayItFailed(tool);
        return;
    case Removal::FinishesElsewhere:
        return;
    case Removal::Done:
        TakeOffView(tool.IDS);
        AnnounceToolDeleted(tool.IDS);
        underWay.End();
        CStatReporter::Instance().ReportEvent(L"kitbay_delete", tool.IDS);
        return;
    }
}

}  // namespace

void RunDeleteFlow(const ToolInfo& tool) {
    // One removal of a tool at a time, whatever its road, also one that began during the question.
    const auto sayItIsUnderWay = [&] {
        ShowPrompt(BeingRemovedText(tool), MB_OK | MB_ICONWARNING);
    };
    if (IsBeingRemoved(tool.IDS)) {
        sayItIsUnderWay();
        return;
    }
    if (!CheckRunning(tool) || !Confirm(tool)) {
        return;
    }
    // Every road and tile of the tool knows of the delete until the user has been told.
    const std::shared_ptr<RemovalUnderWay> underWay = RemovalUnderWay::Begin(tool.IDS);
    if (!underWay) {
        sayItIsUnderWay();
        return;
    }
    const CSimpleThread worker([&tool, underWay] {
        const Removal removal = TakeOffTheMachine(tool,
                                                  {.uninstaller = CToolUninstaller::Caller::Page,
                                                   .listedUntilItsProgramTells = true,
                                                   .listWaitMs = INFINITE},
                                                  underWay);
        PostToUiThread([&tool, underWay, removal] { Tell(tool, removal, *underWay); });
    });
    if (!worker.IsStarted()) {
        // Nothing has been done yet.
        underWay->End();
        SayItFailed(tool);
    }
}

}  // namespace kitbay
