/*
 * Puts a waiting program where the suite expects its executor and answers the task messages sent
 * to the executor's window, keeping a list of those it took.
 */
#include "support/executor_stand_in.h"

#include <utility>

#include <kitbay/executor.h>

#include "support/files.h"
#include "win/strings.h"

namespace test {

ExecutorStandIn::ExecutorStandIn(std::set<std::wstring> refused) : refused_(std::move(refused)) {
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
        std::wstring ids(win::TextOfField(record->ids));
        // A refused task returns FALSE and is not listed. Other copied data gets TRUE, also
        // unlisted.
        if (refused_.contains(ids)) {
            return FALSE;
        }
        tasks_.push_back(std::move(ids));
    }
    return TRUE;
}

}  // namespace test
