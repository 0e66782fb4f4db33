#include "toviui/element_geometry.h"

#include <tovi/engine.h>

#include "core/library_loader.h"
#include "core/system_info.h"
#include "toviui/element_tree.h"

namespace kitbay {

int ScaleForDpi(int length) {
    static LazyExport<tovi::ScaleProc> scaleExport("scale");
    auto* const scale = scaleExport.FindIn(tovi::kLibraryName);
    return scale ? scale(length) : length;
}

RECT GetElementRect(ElementRef element) {
    RECT rect{};
    if (element) {
        element->GetRect(&rect);
    }
    return rect;
}

int GetElementWidth(ElementRef element) {
    return win::Width(GetElementRect(element));
}

int GetElementHeight(ElementRef element) {
    return win::Height(GetElementRect(element));
}

void SetElementRect(ElementRef element, const RECT& rect, ToviRectMode mode) {
    if (element) {
        element->SetRect(&rect, mode);
    }
}

void OffsetElement(ElementRef element, int across, int down) {
    SetElementRect(element, win::Offset(GetElementRect(element), across, down));
}

void GrowElement(ElementRef element, int pixels) {
    RECT rect = GetElementRect(element);
    rect.bottom += pixels;
    SetElementRect(element, rect);
}

void NudgeTextDownOnXp(ElementRef text, int designPixels) {
    if (IsWindowsXpFamily()) {
        OffsetElement(text, 0, ScaleForDpi(designPixels));
    }
}

bool IsCursorOverElement(ElementRef element) {
    const HWND window = GetElementWindow(element);
    POINT cursor{};
    return window && ::GetCursorPos(&cursor) && ::ScreenToClient(window, &cursor) &&
           win::Contains(GetElementRect(element), cursor);
}

void RedrawElement(ElementRef element) {
    if (element) {
        element->Redraw(TRUE);
    }
}

void LayoutChildren(ElementRef container) {
    if (const auto holder = win::Query<IToviContainer>(container)) {
        holder->Layout();
    }
}

void LayoutAndRedraw(ElementRef container) {
    LayoutChildren(container);
    RedrawElement(container);
}

void SetArrangement(ElementRef container, int across, int down) {
    if (const auto holder = win::Query<IToviContainer>(container)) {
        holder->SetArrangement(across, down);
    }
}

ComPtr<IToviScrollBar> GetScrollBar(ElementRef container) {
    ComPtr<IToviScrollBar> bar;
    if (const auto holder = win::Query<IToviContainer>(container)) {
        holder->GetScrollBar(bar.GetAddressOf());
    }
    return bar;
}

std::optional<SCROLLINFO> GetScrollInfo(win::ComRef<IToviScrollBar> bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!bar || FAILED(bar->GetInfo(&info))) {
        return std::nullopt;
    }
    return info;
}

void ScrollTo(ElementRef container, int position) {
    if (const auto bag = win::Query<IToviPropertyBag>(container)) {
        bag->Scroll(ToviScrollAction::ToPosition, position, 0);
    }
}

}  // namespace kitbay
