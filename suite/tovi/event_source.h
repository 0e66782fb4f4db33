#pragma once

#include <windows.h>

#include <ocidl.h>

#include <span>
#include <vector>

#include "win/com.h"

namespace tovi {

// The sinks of one element. They may connect and disconnect while an event is delivered.
class EventSource {
public:
    bool HasSinks() const { return !connections_.empty(); }

    // The connection point keeps `owner`, which holds this source, alive.
    win::ComPtr<IConnectionPoint> MakeConnectionPoint(IConnectionPointContainer* owner);
    HRESULT Advise(IUnknown* sink, DWORD* cookie);
    HRESULT Unadvise(DWORD cookie);

    // The caller holds the sender.
    void Fire(DISPID event, std::span<const UINT> values, IDispatch* sender);

private:
    struct Connection {
        DWORD cookie;
        win::ComPtr<IDispatch> sink;
    };

    std::vector<Connection> connections_;
    DWORD lastCookie_ = 0;
};

}  // namespace tovi
