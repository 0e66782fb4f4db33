#include "toviui/adviser.h"

#include <ocidl.h>

#include <span>

#include "win/border.h"
#include "win/com_object.h"

namespace kitbay {
namespace {

// The arguments of a dispatch call, in the order of the function's parameters.
class Arguments {
public:
    explicit Arguments(const DISPPARAMS& call) : reversed_(call.rgvarg, call.cArgs) {}

    size_t Count() const { return reversed_.size(); }
    UINT Number(size_t index) const { return At(index).ulVal; }
    ComPtr<IToviElement> Element(size_t index) const {
        const VARIANT& value = At(index);
        return win::Query<IToviElement>(value.vt == VT_DISPATCH ? value.pdispVal : nullptr);
    }

private:
    const VARIANT& At(size_t index) const { return reversed_[Count() - 1 - index]; }

    std::span<const VARIANT> reversed_;
};

// What the engine holds in place of a sink. It is counted, so the engine may keep it for longer
// than the sink lives.
class EventRelay final : public win::DispatchSink<tovisUI::DIID_Itovi_events> {
public:
    explicit EventRelay(IDispEventBase& sink) : sink_(&sink) {}

    void Detach() { sink_ = nullptr; }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* call, VARIANT* result,
                        EXCEPINFO*, UINT*) override {
        if (!call) {
            return E_POINTER;
        }
        const LONG answer = win::AtBorder(0L, [&] { return Deliver(sink_, id, Arguments(*call)); });
        if (result) {
            result->vt = VT_I4;
            result->lVal = answer;
        }
        return S_OK;
    }

private:
    // Static, because the handler may destroy the relay.
    static LONG Deliver(IDispEventBase* sink, DISPID id, const Arguments& arguments) {
        if (!sink) {
            return 0;
        }
        const std::shared_ptr<void> alive = sink->KeepAlive();
        if (id == tovi::kDispidMessage && arguments.Count() == 4) {
            return sink->OnMessage(arguments.Number(0), arguments.Number(1), arguments.Number(2),
                                   arguments.Element(3));
        }
        if (id == tovi::kDispidEvent && arguments.Count() == 3) {
            return sink->OnEvent(arguments.Number(0), arguments.Number(1), arguments.Element(2));
        }
        return 0;
    }

    IDispEventBase* sink_;
};

}  // namespace

// One connection. It holds its source, so that there is something left to disconnect from.
class CAtlAdviser::AdviseRecord {
public:
    AdviseRecord(IDispEventBase& sink, ElementRef source)
        : relay_(win::Make<EventRelay>(sink)), source_(source.Get()) {}
    AdviseRecord(const AdviseRecord&) = delete;
    AdviseRecord& operator=(const AdviseRecord&) = delete;

    ~AdviseRecord() {
        relay_->Detach();
        if (cookie_ != 0) {
            point_->Unadvise(cookie_);
        }
    }

    HRESULT Connect() {
        const auto points = win::Query<IConnectionPointContainer>(source_);
        if (!points) {
            return E_NOINTERFACE;
        }
        const HRESULT found =
            points->FindConnectionPoint(tovisUI::DIID_Itovi_events, point_.GetAddressOf());
        return FAILED(found) ? found : point_->Advise(relay_.Get(), &cookie_);
    }

private:
    ComPtr<EventRelay> relay_;
    ComPtr<IToviElement> source_;
    ComPtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};

CAtlAdviser::CAtlAdviser() = default;
CAtlAdviser::~CAtlAdviser() = default;

HRESULT CAtlAdviser::Advise(IDispEventBase& sink, ElementRef source) {
    if (!source) {
        return E_INVALIDARG;
    }
    auto record = std::make_unique<AdviseRecord>(sink, source);
    const HRESULT result = record->Connect();
    if (SUCCEEDED(result)) {
        records_.push_back(std::move(record));
    }
    return result;
}

void CAtlAdviser::AdviseChild(IDispEventBase& sink, ElementRef parent, AnyElementId id,
                              Depth depth) {
    Advise(sink, FindChildElementEx(parent, id, depth));
}

void CAtlAdviser::UnadviseAll() {
    records_.clear();
}

}  // namespace kitbay
