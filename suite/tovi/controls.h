// The kinds of element. Element::Build places them and gives them their children.
#pragma once

#include "element.h"

namespace tovi {

ComPtr<Element> MakeControl(ToviControlType type, const Blueprint& blueprint);

// Also makes lists.
ComPtr<Element> MakeContainer(const Blueprint& blueprint);
ComPtr<Element> MakeText(const Blueprint& blueprint);

}  // namespace tovi
