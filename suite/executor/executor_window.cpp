#include "executor_window.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "hand_over.h"
#include "win/strings.h"

namespace executor {
namespace {

using Kitbays::InstallState;

constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMs = 40;
constexpr ULONGLONG kIdleLimitMs = 2000;
// The most by which the progress rises in one tick, in percent.
constexpr int kWorkingStep = 2;
constexpr int kFinishingStep = 5;

// People watch this figure, so it glides towards the estimate and never jumps or falls.
int Glide(int percent, int target, int largestStep) {
    return std::clamp(target, percent, percent + largestStep);
}

}  // namespace

bool ExecutorWindow::Open() {
    return Create({.className = Kitbays::kExecutorWindowClass,
                   .title = Kitbays::kExecutorWindowTitle}) &&
           ::SetTimer(Handle(), kTickTimer, kTickMs, nullptr);
}

void ExecutorWindow::Take(const Request& request) {
    if (request.type == Request::Type::Register) {
        for (Task& task : tasks_) {
            AddAudience(task, request.notifyWnd);
        }
        return;
    }
    Task* task = FindTask(request.ids);
    if (!task) {
        task = &tasks_.emplace_back();
        task->request = request;
    }
    AddAudience(*task, request.notifyWnd);
}

win::MessageResult ExecutorWindow::HandleMessage(UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_COPYDATA:
        return lParam && OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_TIMER:
        OnTick();
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(EXIT_SUCCESS);
        return 0;
    default:
        return std::nullopt;
    }
}

bool ExecutorWindow::OnCopyData(const COPYDATASTRUCT& data) {
    if (data.dwData == COPYDATA_HAND_OVER) {
        const auto request = ParseRequest(ReadHandedArguments(data));
        if (request) {
            Take(*request);
        }
        return request.has_value();
    }
    const auto record = Kitbays::ReadRecord<Kitbays::ToolIdsRecord>(data);
    Task* task = record ? FindTask(win::TextOfField(record->ids)) : nullptr;
    if (task && data.dwData == Kitbays::COPYDATA_CANCEL_TASK) {
        Cancel(*task);
        return true;
    }
    return task && data.dwData == Kitbays::COPYDATA_TASK_IDS;
}

void ExecutorWindow::OnTick() {
    while (!tasks_.empty() && Advance(tasks_.front())) {
        tasks_.pop_front();
    }
    if (!tasks_.empty() || !reporter_.IsIdle()) {
        lastBusyAt_ = ::GetTickCount64();
    } else if (::GetTickCount64() - lastBusyAt_ >= kIdleLimitMs) {
        // From here on a hand-over fails, and its sender does the work itself.
        ::DestroyWindow(Handle());
    }
}

ExecutorWindow::Task* ExecutorWindow::FindTask(std::wstring_view ids) {
    const auto task = std::ranges::find_if(tasks_, [&](const Task& other) {
        return !other.cancelled &&
               win::EqualsNoCase(Kitbays::IdInRecord(other.request.ids), Kitbays::IdInRecord(ids));
    });
    return task != tasks_.end() ? &*task : nullptr;
}

void ExecutorWindow::AddAudience(Task& task, HWND window) {
    if (!task.cancelled && task.audience.insert(window).second) {
        reporter_.Post(window, Kitbays::COPYDATA_TOOL_STATE,
                       Kitbays::MakeStateRecord(task.request.ids, InstallState::Installing));
    }
}

// The report goes out at once, so that it cannot come after those of a new try at the same tool.
void ExecutorWindow::Cancel(Task& task) {
    if (task.installation && !task.installation->Cancel()) {
        return;
    }
    task.cancelled = true;
    ReportState(task, InstallState::Cancelled);
}

bool ExecutorWindow::Advance(Task& task) {
    if (task.cancelled) {
        return !task.installation || task.installation->Outcome();
    }
    if (!task.installation) {
        task.installation = Installation::Start(task.request);
    }
    const auto outcome = task.installation->Outcome();
    if (outcome == InstallState::Failed || task.percent == 100) {
        ReportState(task, *outcome);
        return true;
    }
    const int percent = outcome ? Glide(task.percent, 100, kFinishingStep)
                                : Glide(task.percent, task.installation->Estimate(), kWorkingStep);
    if (std::exchange(task.percent, percent) != percent) {
        for (const HWND window : task.audience) {
            reporter_.Post(window, Kitbays::COPYDATA_TOOL_PROGRESS,
                           Kitbays::MakeProgressRecord(task.request.ids, percent));
        }
    }
    return false;
}

void ExecutorWindow::ReportState(const Task& task, InstallState state) {
    for (const HWND window : task.audience) {
        reporter_.Post(window, Kitbays::COPYDATA_TOOL_STATE,
                       Kitbays::MakeStateRecord(task.request.ids, state));
    }
}

}  // namespace executor
