#include "click_listener.h"

#include <ocidl.h>

#include <utility>

#include <tovi/events.h>

#include "win/border.h"
#include "win/com.h"

namespace havrel {
namespace {

class ClickSink final : public IDispatch {
public:
    explicit ClickSink(std::function<void(WORD)> onClick) : onClick_(std::move(onClick)) {}

    STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IDispatch && iid != tovisUI::DIID_Itovi_events) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        AddRef();
        return S_OK;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
    STDMETHOD_(ULONG, Release)() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    STDMETHOD(GetTypeInfoCount)(UINT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* call, VARIANT*,
                                     EXCEPINFO*, UINT*) override {
        // The arguments are stored last to first: sender, lParam, wParam, message.
        if (id == tovi::kDispidMessage && call->cArgs == 4 &&
            call->rgvarg[3].uintVal == WM_COMMAND) {
            win::AtBorder([&] { onClick_(LOWORD(call->rgvarg[2].uintVal)); });
        }
        return S_OK;
    }

private:
    std::function<void(WORD)> onClick_;
    ULONG references_ = 0;
};

}  // namespace

void ListenForClicks(IToviElement& element, std::function<void(WORD id)> onClick) {
    const auto points = win::Query<IConnectionPointContainer>(&element);
    win::ComPtr<IConnectionPoint> point;
    if (points &&
        SUCCEEDED(points->FindConnectionPoint(tovisUI::DIID_Itovi_events, point.GetAddressOf()))) {
        const win::ComPtr<IDispatch> sink(new ClickSink(std::move(onClick)));
        DWORD cookie = 0;
        point->Advise(sink.Get(), &cookie);
    }
}

}  // namespace havrel
