#include "click_listener.h"

#include <ocidl.h>

#include <utility>

#include <tovi/events.h>

#include "win/border.h"
#include "win/com_object.h"

namespace havrel {
namespace {

class ClickSink final : public win::DispatchSink<tovisUI::DIID_Itovi_events> {
public:
    explicit ClickSink(std::function<void(WORD)> onClick) : onClick_(std::move(onClick)) {}

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* call, VARIANT*, EXCEPINFO*,
                        UINT*) override {
        // The arguments are stored last to first: sender, lParam, wParam, message.
        if (id == tovi::kDispidMessage && call->cArgs == 4 &&
            call->rgvarg[3].uintVal == WM_COMMAND) {
            win::AtBorder([&] { onClick_(LOWORD(call->rgvarg[2].uintVal)); });
        }
        return S_OK;
    }

private:
    std::function<void(WORD)> onClick_;
};

}  // namespace

void ListenForClicks(IToviElement& element, std::function<void(WORD id)> onClick) {
    const auto points = win::Query<IConnectionPointContainer>(&element);
    win::ComPtr<IConnectionPoint> point;
    if (points &&
        SUCCEEDED(points->FindConnectionPoint(tovisUI::DIID_Itovi_events, point.GetAddressOf()))) {
        const auto sink = win::Make<ClickSink>(std::move(onClick));
        DWORD cookie = 0;
        point->Advise(sink.Get(), &cookie);
    }
}

}  // namespace havrel
