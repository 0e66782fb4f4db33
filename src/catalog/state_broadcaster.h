#pragma once

#include <string>

#include "core/listener_list.h"

namespace kitbay {

enum class StateCode {
    Normal = 1,
    Installing = 2,
    Deleted = 101,
    Retrying = 103,
    // These two speak to the tiles of every tool but the one named, so an empty id reaches all.
    ClearFailures = 104,
    ExecutorEnded = 105,
};

class IStateNotify {
public:
    virtual void OnStateNotify(const std::wstring& ids, StateCode code) = 0;
    // The tool's removal has begun or ended in this process.
    virtual void OnRemovalChanged(const std::wstring& /*ids*/) {}

protected:
    ~IStateNotify() = default;
};

// Carries a tool's change of state to every view that shows the tool, on the caller's thread.
class CStateBroadcaster {
public:
    static CStateBroadcaster& Instance();

    // Both are safe during a broadcast.
    void AddListener(IStateNotify* listener) { listeners_.Add(listener); }
    void RemoveListener(IStateNotify* listener) { listeners_.Remove(listener); }

    // `ids` is a copy because a listener may destroy the tile that it came from.
    void Notify(std::wstring ids, StateCode code) const;
    void NotifyRemoval(std::wstring ids) const;

private:
    ListenerList<IStateNotify> listeners_;
};

}  // namespace kitbay
