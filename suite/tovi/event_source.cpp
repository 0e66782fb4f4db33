#include "event_source.h"

#include <olectl.h>

#include <algorithm>

#include <tovi/events.h>

#include "com_object.h"

namespace tovi {
namespace {

class ConnectionPoint final : public ComObject<IConnectionPoint> {
public:
    ConnectionPoint(IConnectionPointContainer* owner, EventSource& source)
        : owner_(owner), source_(source) {}

    STDMETHODIMP GetConnectionInterface(IID* iid) override {
        return Answer(iid, [] { return tovisUI::DIID_Itovi_events; });
    }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** owner) override {
        return AnswerObject(owner, owner_.Get());
    }
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override {
        return Guarded([&] { return source_.Advise(sink, cookie); });
    }
    STDMETHODIMP Unadvise(DWORD cookie) override { return source_.Unadvise(cookie); }
    STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

private:
    ComPtr<IConnectionPointContainer> owner_;
    EventSource& source_;
};

}  // namespace

ComPtr<IConnectionPoint> EventSource::MakeConnectionPoint(IConnectionPointContainer* owner) {
    return Make<ConnectionPoint>(owner, *this);
}

HRESULT EventSource::Advise(IUnknown* sink, DWORD* cookie) {
    if (!sink || !cookie) {
        return E_POINTER;
    }
    *cookie = 0;
    ComPtr<IDispatch> events;
    if (FAILED(sink->QueryInterface(tovisUI::DIID_Itovi_events,
                                    reinterpret_cast<void**>(events.GetAddressOf())))) {
        return CONNECT_E_CANNOTCONNECT;
    }
    connections_.push_back({++lastCookie_, std::move(events)});
    *cookie = lastCookie_;
    return S_OK;
}

HRESULT EventSource::Unadvise(DWORD cookie) {
    const auto found = std::ranges::find(connections_, cookie, &Connection::cookie);
    if (found == connections_.end()) {
        return CONNECT_E_NOCONNECTION;
    }
    // The last release may come back here, so it waits until the list is in order.
    const Connection leaving = *found;
    connections_.erase(found);
    return S_OK;
}

void EventSource::Fire(DISPID event, std::span<const UINT> values, IDispatch* sender) {
    // IDispatch takes its arguments last to first.
    std::vector<VARIANT> arguments(values.size() + 1);
    arguments.front().vt = VT_DISPATCH;
    arguments.front().pdispVal = sender;
    for (size_t i = 0; i < values.size(); ++i) {
        arguments[values.size() - i].vt = VT_UI4;
        arguments[values.size() - i].ulVal = values[i];
    }
    for (const Connection& connection : std::vector(connections_)) {
        if (std::ranges::count(connections_, connection.cookie, &Connection::cookie) != 0) {
            DISPPARAMS parameters{arguments.data(), nullptr, arguments.size(), 0};
            win::Variant result;
            connection.sink->Invoke(event, IID{}, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters,
                                    &result, nullptr, nullptr);
        }
    }
}

}  // namespace tovi
