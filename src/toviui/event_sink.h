// Receiving the events of elements. <tovi/events.h> lists the messages.
#pragma once

#include <memory>
#include <optional>

#include <tovi/events.h>

#include "toviui/element_ref.h"

namespace kitbay {

// The base of whatever listens to elements; a CAtlAdviser connects it. What a handler throws does
// not reach the engine.
class IDispEventBase {
public:
    virtual LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender);
    // The tovi::kState bits that the sender has entered and left.
    virtual LONG OnEvent(DWORD entered, DWORD left, ElementRef sender);
    // What this answers is held until the handler has returned.
    virtual std::shared_ptr<void> KeepAlive();

protected:
    ~IDispEventBase() = default;
};

// The sink of a class that std::shared_ptr owns, such as a tile. It outlives each of its events,
// even when the handler makes its owner let go of it.
template <class Self>
class SharedEventSink : public IDispEventBase, public std::enable_shared_from_this<Self> {
public:
    std::shared_ptr<void> KeepAlive() final { return this->weak_from_this().lock(); }

protected:
    ~SharedEventSink() = default;
};

// The id of the element that was clicked, when the message is a WM_COMMAND without a notice code.
template <class Id = WORD>
std::optional<Id> DecodeCommand(UINT message, WPARAM wParam) {
    if (message != WM_COMMAND || HIWORD(wParam) != 0) {
        return std::nullopt;
    }
    return static_cast<Id>(LOWORD(wParam));
}

struct ListNotice {
    UINT code;  // tovi::kNotifyItemClick or tovi::kNotifySelectionChanged
    ElementRef item;
};
std::optional<ListNotice> DecodeListNotice(UINT message, WPARAM wParam, LPARAM lParam);

// The element that a parameter of a drag message points to.
inline ElementRef ElementFromParam(UINT_PTR parameter) {
    return reinterpret_cast<IToviElement*>(parameter);
}

}  // namespace kitbay
