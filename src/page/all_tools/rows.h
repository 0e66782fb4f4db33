// The containers that the sections are put together from.
#pragma once

#include "toviui/element_ref.h"

namespace kitbay {

// An empty row at the end of `parent`, in which tiles flow from left to right.
ComPtr<IToviContainer> AddRow(ElementRef parent);
// A blank row that keeps two rows of tiles apart. Both lengths are design pixels.
void AddSpacerRow(ElementRef parent, int height, int indent);

// In screen pixels. The top edge stays where it is.
void SetElementHeight(ElementRef element, int height);
// Makes a stack as high as its children together, plus `extra` screen pixels.
void FitToChildren(ElementRef stack, int extra);

}  // namespace kitbay
