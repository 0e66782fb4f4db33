#include "install/tool_removal.h"

#include <kitbay/executor.h>

#include "catalog/state_broadcaster.h"
#include "catalog/tool_info.h"
#include "core/module_state.h"
#include "install/executor_client.h"
#include "install/kitbay_status.h"
#include "install/running_tools.h"
#include "install/uninstall_type.h"

namespace kitbay {
namespace {

// Any other value lets the tool run on.
enum class KillMode { Refuse = 0, Kill = 1 };

constexpr DWORD kPageStartWaitMs = 3000;

bool RunsWithMode(const ToolInfo& tool, KillMode mode) {
    return UninstallTypeOf(tool) != UninstallType::RegistryCommand &&
           static_cast<KillMode>(tool.RuningKillMode) == mode && IsToolRunning(tool);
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

void AnnounceToolDeleted(const std::wstring& ids) {
    CKitbayStatus& status = CKitbayStatus::Instance();
    if (status.IsInstalling(ids)) {
        CExecutorClient::Instance().CancelTask(ids);
    }
    status.Reset(ids);
    CStateBroadcaster::Instance().Notify(ids, StateCode::Deleted);
}

DeleteRequest RequestDeleteFromPage(const std::wstring& ids) {
    if (ids.empty()) {
        return DeleteRequest::NoPage;
    }
    HWND page = Kitbays::FindPageNotifyWindow();
    if (!page) {
        ::Sleep(kPageStartWaitMs);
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

bool HandleDeleteRequest(const std::wstring& ids, const std::function<void()>& taking) {
    const HWND host = GetPageHostWindow();
    if (::IsWindow(host) && !::IsWindowEnabled(host)) {
        return false;  // The user is busy with a modal window.
    }
    ModuleState::Instance().NotifyShowFunction();
    Services().SelectMyTools();
    if (!Services().HasMyToolTile(ids)) {
        return false;
    }
    taking();
    Services().RequestDelete(ids);
    return true;
}

}  // namespace kitbay
