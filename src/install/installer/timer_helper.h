#pragma once

namespace kitbay {

// The time limit of an install. The process has one such timer: whoever sets it takes it over.
class CTimerHelper {
public:
    // False without a dispatcher; the install then has no limit.
    bool SetInstallTimer();
    // Leaves the timer alone when another object has taken it over.
    void KillTimer();

protected:
    ~CTimerHelper() { KillTimer(); }

    // The timer has stopped by then.
    virtual void OnTimer() = 0;

private:
    struct Registry;

    void OnTimerFired();
};

}  // namespace kitbay
