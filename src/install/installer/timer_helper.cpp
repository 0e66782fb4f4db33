#include "install/installer/timer_helper.h"

#include "core/dispatch.h"
#include "win/immortal.h"

namespace kitbay {
namespace {

constexpr UINT kInstallLimitMs = 180'000;

}  // namespace

struct CTimerHelper::Registry {
    static Registry& Instance() {
        static win::Immortal<Registry> instance;
        return *instance;
    }

    DispatcherTimer timer;
    const CTimerHelper* owner = nullptr;
};

bool CTimerHelper::SetInstallTimer() {
    Registry& registry = Registry::Instance();
    registry.owner = this;
    return registry.timer.Start(kInstallLimitMs, [this] { OnTimerFired(); });
}

void CTimerHelper::KillTimer() {
    if (Registry& registry = Registry::Instance(); registry.owner == this) {
        registry.owner = nullptr;
        registry.timer.Stop();
    }
}

void CTimerHelper::OnTimerFired() {
    KillTimer();
    OnTimer();
}

}  // namespace kitbay
