// Hands work to the UI thread through the engine's dispatcher. Without one, nothing runs.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include <tovi/dispatcher.h>

namespace kitbay {

// Queues `work`, also when called on the UI thread. False when it will never run.
bool PostToUiThread(std::function<void()> work);

// Returns when `work` has run on the UI thread. False when it did not run.
bool SendToUiThread(std::function<void()> work);

// A repeating timer of the UI thread, which ends with this object. Its callback may stop, restart
// or destroy it.
class DispatcherTimer {
public:
    DispatcherTimer() = default;
    DispatcherTimer(const DispatcherTimer&) = delete;
    DispatcherTimer& operator=(const DispatcherTimer&) = delete;
    ~DispatcherTimer() { Stop(); }

    // Replaces a timer that is running. False when there is no dispatcher or it refuses.
    bool Start(UINT milliseconds, std::function<void()> onTick);
    void Stop();
    bool IsRunning() const { return timer_ != 0; }

private:
    static void CALLBACK OnTimer(IMainThreadClub*, int, void* context, int, LPARAM);

    IMainThreadClub* dispatcher_ = nullptr;
    int timer_ = 0;
    std::shared_ptr<std::function<void()>> onTick_;
};

}  // namespace kitbay
