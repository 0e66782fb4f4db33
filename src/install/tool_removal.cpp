#include "install/tool_removal.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include <kitbay/executor.h>

#include "catalog/state_broadcaster.h"
#include "catalog/tool_catalog.h"
#include "catalog/tool_info.h"
#include "core/module_state.h"
#include "install/executor_client.h"
#include "install/kitbay_status.h"
#include "install/running_tools.h"
#include "install/uninstall_type.h"
#include "toviui/prompt.h"
#include "win/immortal.h"
#include "win/strings.h"
#include "win/wait.h"

namespace kitbay {
namespace {

// Any other value lets the tool run on.
enum class KillMode { Refuse = 0, Kill = 1 };

constexpr DWORD kPageStartWaitMs = 3000;

bool RunsWithMode(const ToolInfo& tool, KillMode mode) {
    return UninstallTypeOf(tool) != UninstallType::RegistryCommand &&
           static_cast<KillMode>(tool.RuningKillMode) == mode && IsToolRunning(tool);
}

struct Removals {
    std::mutex mutex;
    std::vector<std::wstring> ids;
};

Removals& RemovalsUnderWay() {
    static win::Immortal<Removals> removals;
    return *removals;
}

bool IsBeingRemoved(const std::wstring& ids) {
    Removals& removals = RemovalsUnderWay();
    const std::scoped_lock lock(removals.mutex);
    return std::ranges::any_of(
        removals.ids, [&](const std::wstring& other) { return win::EqualsNoCase(other, ids); });
}

enum class Verdict { Take, ModalWindowUp, NoTile, BeingRemoved, MayNotBeClosed, NoWayToAsk };

// The checks of the page's delete flow that would end it without the user's say. A drag is none:
// it only delays the flow.
Verdict Judge(const std::wstring& ids, const ToolInfo* tool) {
    const HWND host = GetPageHostWindow();
    if (::IsWindow(host) && !::IsWindowEnabled(host)) {
        return Verdict::ModalWindowUp;
    }
    // A tile whose tool the catalogue lacks does nothing.
    if (!tool || !Services().HasMyToolTile(ids)) {
        return Verdict::NoTile;
    }
    if (IsBeingRemoved(tool->IDS)) {
        return Verdict::BeingRemoved;
    }
    if (BlocksRemoval(*tool)) {
        return Verdict::MayNotBeClosed;
    }
    // The user is asked about a tool that is installed, over the page.
    const bool canAsk = ::IsWindow(host) &&
                        (Services().IsPageVisible() || ModuleState::Instance().CanAskForThePage());
    return !tool->IsInstalled() || canAsk ? Verdict::Take : Verdict::NoWayToAsk;
}

void ShowMyTools() {
    ModuleState::Instance().NotifyShowFunction();
    Services().SelectMyTools();
}

}  // namespace

bool BlocksRemoval(const ToolInfo& tool) {
    return RunsWithMode(tool, KillMode::Refuse);
}

bool MakeWayForRemoval(const ToolInfo& tool) {
    if (RunsWithMode(tool, KillMode::Kill)) {
        KillToolProcesses(tool);
    }
    return !BlocksRemoval(tool);
}

bool NeedsUninstall(const ToolInfo& tool) {
    return UninstallTypeOf(tool) > UninstallType::ListOnly && tool.IsInstalled();
}

bool UninstallFinishesElsewhere(const ToolInfo& tool) {
    const UninstallType type = UninstallTypeOf(tool);
    return type == UninstallType::RegistryCommandAlone || type == UninstallType::ProgramAlone;
}

void AskToClose(const ToolInfo& tool) {
    ShowPrompt(win::Format(L"%s正在运行，请关闭后再试！", tool.Name), MB_OK | MB_ICONWARNING);
}

void AnnounceToolDeleted(const std::wstring& ids) {
    CKitbayStatus& status = CKitbayStatus::Instance();
    if (status.IsInstalling(ids)) {
        CExecutorClient::Instance().CancelTask(ids);
    }
    status.Reset(ids);
    CStateBroadcaster::Instance().Notify(ids, StateCode::Deleted);
}

RemovalUnderWay::RemovalUnderWay(std::wstring ids) : ids_(std::move(ids)) {
    Removals& removals = RemovalsUnderWay();
    const std::scoped_lock lock(removals.mutex);
    removals.ids.push_back(ids_);
}

RemovalUnderWay::~RemovalUnderWay() {
    Removals& removals = RemovalsUnderWay();
    const std::scoped_lock lock(removals.mutex);
    removals.ids.erase(std::ranges::find(removals.ids, ids_));
}

DeleteRequest RequestDeleteFromPage(const std::wstring& ids) {
    if (ids.empty()) {
        return DeleteRequest::NoPage;
    }
    HWND page = Kitbays::FindPageNotifyWindow();
    if (!page) {
        // The caller's thread may have windows of its own.
        win::SleepServingSentMessages(kPageStartWaitMs);
        page = Kitbays::FindPageNotifyWindow();
    }
    if (!page) {
        return DeleteRequest::NoPage;
    }
    const LRESULT answer =
        Kitbays::SendRecord(page, Kitbays::COPYDATA_DELETE_TOOL, Kitbays::MakeIdsRecord(ids),
                            Kitbays::kDeleteRequestTimeoutMs);
    return answer == TRUE ? DeleteRequest::Taken : DeleteRequest::Dropped;
}

bool HandleDeleteRequest(const std::wstring& ids, const std::function<void(bool)>& answer) {
    const ToolInfo* const tool = CToolCatalog::Instance().FindTool(ids);
    const Verdict verdict = Judge(ids, tool);
    // Before the page is shown, which may wait for the user's lists: a sender that gives up must
    // only ever mean a request that nobody took.
    answer(verdict == Verdict::Take);
    switch (verdict) {
    case Verdict::Take: {
        const auto carryOut = [ids] {
            ShowMyTools();
            Services().RequestDelete(ids);
        };
        // No prompt may open during a drag. A tool that is not installed goes without one.
        tool->IsInstalled() ? ModuleState::Instance().WhenNotBusy(carryOut) : carryOut();
        return true;
    }
    case Verdict::NoTile:
        ShowMyTools();
        return false;
    case Verdict::MayNotBeClosed:
        ShowMyTools();
        AskToClose(*tool);
        return false;
    case Verdict::ModalWindowUp:
    case Verdict::BeingRemoved:
    case Verdict::NoWayToAsk:
        return false;
    }
    return false;
}

}  // namespace kitbay
