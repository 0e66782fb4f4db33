// How engine elements are passed around and named.
#pragma once

#include <type_traits>

#include <tovi/element.h>

#include "win/com.h"

namespace kitbay {

using win::ComPtr;

// Any element, borrowed. Given a null one, or one of the wrong kind, the element functions do
// nothing and answer false, zero or empty.
using ElementRef = win::ComRef<IToviElement>;

// The id of an element in a layout file, from a number or from the enum of the layout's owner.
struct AnyElementId {
    constexpr AnyElementId(WORD id) : value(id) {}
    template <class Enum>
    requires std::is_enum_v<Enum>
    constexpr AnyElementId(Enum id) : value(static_cast<WORD>(id)) {}

    WORD value;
};

}  // namespace kitbay
