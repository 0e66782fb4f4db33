#pragma once

#include <windows.h>

#include <kitbay/executor.h>

#include "win/window.h"

namespace kitbay {

inline constexpr UINT WM_LAUNCH_ENDED = WM_USER + 42;
inline constexpr UINT WM_REPORTS_RELEASED = WM_USER + 43;

// The hidden notification window. It brings the executor's reports, other programs' delete requests
// and the news of the client's own threads to the thread that opened it.
class CAdaptWnd : public win::Window {
public:
    class Owner {
    public:
        // A state or a progress report of the executor, by the record's kind.
        virtual void OnExecutorReport(ULONG_PTR kind, const Kitbays::ToolStateRecord& record) = 0;
        virtual void OnReportsReleased() = 0;
        virtual void OnLaunchEnded() = 0;
        virtual void OnExecutorExited() = 0;

    protected:
        ~Owner() = default;
    };

    // Handle() is null when the window could not be made.
    explicit CAdaptWnd(Owner& owner);

private:
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    Owner& owner_;
};

}  // namespace kitbay
