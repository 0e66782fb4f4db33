#include "catalog/state_broadcaster.h"

#include "win/immortal.h"

namespace kitbay {

CStateBroadcaster& CStateBroadcaster::Instance() {
    static win::Immortal<CStateBroadcaster> instance;
    return *instance;
}

void CStateBroadcaster::Notify(std::wstring ids, StateCode code) const {
    listeners_.ForEach([&](IStateNotify& listener) { listener.OnStateNotify(ids, code); });
}

void CStateBroadcaster::NotifyRemoval(std::wstring ids) const {
    listeners_.ForEach([&](IStateNotify& listener) { listener.OnRemovalChanged(ids); });
}

}  // namespace kitbay
