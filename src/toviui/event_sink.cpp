#include "toviui/event_sink.h"

namespace kitbay {

LONG IDispEventBase::OnMessage(UINT, WPARAM, LPARAM, ElementRef) {
    return 0;
}

LONG IDispEventBase::OnEvent(DWORD, DWORD, ElementRef) {
    return 0;
}

std::shared_ptr<void> IDispEventBase::KeepAlive() {
    return nullptr;
}

std::optional<ListNotice> DecodeListNotice(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_NOTIFY || lParam == 0) {
        return std::nullopt;
    }
    return ListNotice{reinterpret_cast<const NMHDR*>(lParam)->code, ElementFromParam(wParam)};
}

}  // namespace kitbay
