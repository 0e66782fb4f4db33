#include "support/executor_stand_in.h"

#include <kitbay/executor.h>

#include "support/files.h"
#include "win/strings.h"

namespace test {

ExecutorStandIn::ExecutorStandIn() {
    CopyFileTo(FixturePath(L"busy.exe"), SuitePath(LR"(Utils\OstraKitbayExecutor.exe)"));
    Create({.className = Kitbays::kExecutorWindowClass, .title = Kitbays::kExecutorWindowTitle});
}

win::MessageResult ExecutorStandIn::HandleMessage(UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_COPYDATA) {
        return std::nullopt;
    }
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const auto record = Kitbays::ReadRecord<Kitbays::ToolIdsRecord>(data);
    if (record && data.dwData == Kitbays::COPYDATA_TASK_IDS) {
        tasks_.emplace_back(win::TextOfField(record->ids));
    }
    return TRUE;
}

}  // namespace test
