#pragma once

#include <windows.h>

#include <deque>
#include <memory>
#include <set>
#include <string_view>

#include <kitbay/executor.h>

#include "installation.h"
#include "reporter.h"
#include "request.h"
#include "win/window.h"

namespace executor {

// The hidden window that takes requests, works through them one at a time, and ends the message
// loop when it has been idle for a while.
class ExecutorWindow : public win::Window {
public:
    bool Open();
    void Take(const Request& request);

private:
    struct Task {
        Request request;
        std::set<HWND> audience;
        std::shared_ptr<Installation> installation;  // Empty while the task waits.
        int percent = 0;
        bool cancelled = false;
    };

    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCopyData(const COPYDATASTRUCT& data);
    void OnTick();

    Task* FindTask(std::wstring_view ids);
    void AddAudience(Task& task, HWND window);
    void Cancel(Task& task);
    // True when the task has ended, and has been reported so.
    bool Advance(Task& task);
    void ReportState(const Task& task, Kitbays::InstallState state);

    std::deque<Task> tasks_;  // The first is the one at work.
    Reporter reporter_;
    ULONGLONG lastBusyAt_ = ::GetTickCount64();
};

}  // namespace executor
