#include "install/tool_start.h"

#include "catalog/state_broadcaster.h"
#include "install/kitbay_status.h"

namespace kitbay {

bool StartTool(const ToolInfo& tool, const std::wstring& parameters) {
    if (!tool.Launch(parameters)) {
        return false;
    }
    // An update that is under way goes on, and must not be sent a second time.
    CKitbayStatus& status = CKitbayStatus::Instance();
    if (status.GetState(tool.IDS) != InstallState::Installing) {
        status.SetState(tool.IDS, InstallState::None);
        CStateBroadcaster::Instance().Notify(tool.IDS, StateCode::Normal);
    }
    return true;
}

}  // namespace kitbay
