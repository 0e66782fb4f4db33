// The exports through which other programs show a tool's update reminder.
#include <kitbay/exports.h>

#include "catalog/tool_catalog.h"
#include "catalog/update_reminders.h"
#include "core/module_state.h"
#include "module/external_call.h"
#include "page/reminder/update_tip.h"
#include "win/strings.h"

using namespace kitbay;

namespace {

// `show(reminder, tool, upToDate)` places the reminder. It may outlive the call.
template <class Show>
bool RemindOfUpdate(LPCWSTR ids, bool force, IToviHost* host, HWND owner, Show show) {
    ModuleState& state = ModuleState::Instance();
    state.SetHost(host);
    EnsureExternalInit();
    const ToolInfo* tool = CToolCatalog::Instance().FindTool(win::ViewOf(ids));
    if (!tool) {
        return false;
    }
    const auto remind = [&](bool upToDate) {
        CKitbayUpdateTip& reminder = CKitbayUpdateTip::Instance();
        return reminder.RunOnOwnThread([=, &reminder] { return show(reminder, *tool, upToDate); });
    };
    if (IsUpdateAvailable(*tool) && remind(false)) {
        state.SetFallbackOwner(owner);
        return true;
    }
    if (force) {
        state.SetFallbackOwner(owner);
        remind(true);
    }
    return false;
}

}  // namespace

BOOL WINAPI ExternalToolUpdateTip(HWND ownerWindow) {
    return RunExport([&] {
        EnsureExternalInit();
        const ToolInfo* tool = CToolCatalog::Instance().FindToolForUpdateTip();
        const bool shown = tool && CKitbayUpdateTip::Instance().RunOnOwnThread([tool] {
            return CKitbayUpdateTip::Instance().ShowForTool(*tool, {.autoHide = true});
        });
        if (shown) {
            ModuleState::Instance().SetFallbackOwner(ownerWindow);
        }
        return shown;
    });
}

BOOL WINAPI ExportToolUpdateByFlag(LPCWSTR ids, BOOL centred, BOOL force, IToviHost* host,
                                   HWND ownerWindow) {
    const auto show = [centred](CKitbayUpdateTip& reminder, const ToolInfo& tool, bool upToDate) {
        return reminder.ShowForTool(
            tool, {.centred = centred != FALSE, .plain = true, .upToDate = upToDate});
    };
    return RunExport([&] { return RemindOfUpdate(ids, force, host, ownerWindow, show); });
}

BOOL WINAPI ExportToolUpdateByRect(LPCWSTR ids, int left, int top, int right, int bottom,
                                   BOOL force, IToviHost* host, HWND ownerWindow) {
    const RECT rect{left, top, right, bottom};
    const auto show = [rect](CKitbayUpdateTip& reminder, const ToolInfo& tool, bool upToDate) {
        return reminder.ShowAtRect(tool, rect, upToDate);
    };
    return RunExport([&] { return RemindOfUpdate(ids, force, host, ownerWindow, show); });
}
