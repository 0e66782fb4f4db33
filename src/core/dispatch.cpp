#include "core/dispatch.h"

#include <utility>

#include "core/module_state.h"
#include "win/border.h"
#include "win/library.h"

namespace kitbay {
namespace {

// A callable as the dispatcher's deferred call.
class mf_bind_t final : public ISimpleBindEx {
public:
    explicit mf_bind_t(std::function<void()> work) : work_(std::move(work)) {}

    bool HasRun() const { return hasRun_; }

    void STDMETHODCALLTYPE Invoke(LPARAM) override {
        hasRun_ = true;
        win::AtBorder(work_);
    }
    void STDMETHODCALLTYPE Release() override { delete this; }

private:
    std::function<void()> work_;
    bool hasRun_ = false;
};

}  // namespace

bool PostToUiThread(std::function<void()> work) {
    IMainThreadClub* const dispatcher = ModuleState::Instance().Dispatcher();
    if (!dispatcher) {
        return false;
    }
    win::PinThisModule();  // The engine calls back into it later.
    auto call = std::make_unique<mf_bind_t>(std::move(work));
    if (FAILED(dispatcher->Post(call.get(), TRUE, 0))) {
        return false;
    }
    static_cast<void>(call.release());  // The dispatcher owns it now.
    return true;
}

bool SendToUiThread(std::function<void()> work) {
    mf_bind_t call(std::move(work));
    if (IMainThreadClub* const dispatcher = ModuleState::Instance().Dispatcher()) {
        dispatcher->Send(&call, 0);
    }
    return call.HasRun();
}

bool DispatcherTimer::Start(UINT milliseconds, std::function<void()> onTick) {
    Stop();
    dispatcher_ = ModuleState::Instance().Dispatcher();
    if (dispatcher_) {
        win::PinThisModule();
        onTick_ = std::make_shared<std::function<void()>>(std::move(onTick));
        timer_ = dispatcher_->SetTimer(milliseconds, this, 0, 0, OnTimer);
    }
    return IsRunning();
}

void DispatcherTimer::Stop() {
    if (IsRunning()) {
        dispatcher_->KillTimer(std::exchange(timer_, 0));
    }
    // What the callback has captured may own this timer, so it goes last.
    const auto finished = std::move(onTick_);
}

void CALLBACK DispatcherTimer::OnTimer(IMainThreadClub*, int, void* context, int, LPARAM) {
    // The copy keeps the callback alive if it destroys its timer.
    if (const auto onTick = static_cast<DispatcherTimer*>(context)->onTick_) {
        win::AtBorder(*onTick);
    }
}

}  // namespace kitbay
