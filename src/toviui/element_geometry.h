// Where elements lie. Rectangles are screen pixels in the client area of the owner window.
#pragma once

#include <optional>

#include "toviui/element_ref.h"
#include "win/rect.h"

namespace kitbay {

// Design pixels to screen pixels; unchanged while the engine is not loaded.
int ScaleForDpi(int length);

RECT GetElementRect(ElementRef element);
int GetElementWidth(ElementRef element);
int GetElementHeight(ElementRef element);
void SetElementRect(ElementRef element, const RECT& rect, ToviRectMode mode = ToviRectMode::Redraw);
void OffsetElement(ElementRef element, int across, int down);
// Moves the bottom edge down by `pixels`, or up for a negative number.
void GrowElement(ElementRef element, int pixels);
// The fonts of the Windows XP family sit higher in their line. Does nothing on later systems.
void NudgeTextDownOnXp(ElementRef text, int designPixels);

// Goes by the rectangle alone, whether or not the element is visible.
bool IsCursorOverElement(ElementRef element);

void RedrawElement(ElementRef element);
void LayoutChildren(ElementRef container);
void LayoutAndRedraw(ElementRef container);
// The gaps between arranged children, in design pixels.
void SetArrangement(ElementRef container, int across, int down);

ComPtr<IToviScrollBar> GetScrollBar(ElementRef container);
std::optional<SCROLLINFO> GetScrollInfo(win::ComRef<IToviScrollBar> bar);
// `position` is pixels from the top of the content.
void ScrollTo(ElementRef container, int position);

}  // namespace kitbay
