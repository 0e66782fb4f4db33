#pragma once

#include <windows.h>

#include "win/window.h"

namespace kitbay {

inline constexpr UINT WM_LAUNCH_ENDED = WM_USER + 42;

// The hidden notification window. It brings the executor's reports, other programs' delete requests
// and the news of the client's own threads to the thread that opened it.
class CAdaptWnd : public win::Window {
public:
    class Owner {
    public:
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
