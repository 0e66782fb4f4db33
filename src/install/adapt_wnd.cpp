#include "install/adapt_wnd.h"

#include <string>

#include "core/module_state.h"
#include "install/tool_removal.h"
#include "win/strings.h"

namespace kitbay {
namespace {

using namespace Kitbays;

// Any program can send this, so nothing about it is taken on trust.
LRESULT OnCopyData(const COPYDATASTRUCT& data, CAdaptWnd::Owner& owner) {
    if (data.dwData == COPYDATA_DELETE_TOOL) {
        const auto record = ReadRecord<ToolIdsRecord>(data);
        // The sender hears at once whether the flow runs, not only once its prompts are answered.
        return record && record->cb == sizeof *record &&
               HandleDeleteRequest(std::wstring(win::TextOfField(record->ids)),
                                   [](bool taken) { ::ReplyMessage(taken); });
    }
    const bool isState = data.dwData == COPYDATA_TOOL_STATE;
    const auto record = ReadRecord<ToolStateRecord>(data);
    if (!record || !(isState || data.dwData == COPYDATA_TOOL_PROGRESS)) {
        return 0;
    }
    if (record->cb == sizeof *record) {
        owner.OnExecutorReport(data.dwData, *record);
    }
    return 1;
}

}  // namespace

CAdaptWnd::CAdaptWnd(Owner& owner) : owner_(owner) {
    Create({.className = kNotifyWindowClass,
            .title = ModuleState::Instance().IsExternalMode() ? nullptr : kNotifyWindowTitle,
            .style = WS_OVERLAPPEDWINDOW});
}

win::MessageResult CAdaptWnd::HandleMessage(UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_COPYDATA:
        return lParam ? OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam), owner_) : 0;
    case WM_REPORTS_RELEASED:
        owner_.OnReportsReleased();
        return 0;
    case WM_LAUNCH_ENDED:
        owner_.OnLaunchEnded();
        return 0;
    case WM_EXECUTOR_EXITED:
        owner_.OnExecutorExited();
        return 0;
    default:
        return std::nullopt;
    }
}

}  // namespace kitbay
