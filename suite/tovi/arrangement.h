// Stacks and flows.
#pragma once

#include "element.h"

namespace tovi {

// A container that scrolls is always a stack.
Arrangement ArrangementOf(const Element& container);

// True when a child has moved.
bool ArrangeChildren(Element& container);

}  // namespace tovi
