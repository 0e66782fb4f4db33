#include "arrangement.h"

#include "display.h"
#include "scroller.h"

namespace tovi {

Arrangement ArrangementOf(const Element& container) {
    return container.Scrolling() ? Arrangement::Stack : container.Looks().arrangement;
}

bool ArrangeChildren(Element& container) {
    const Arrangement arrangement = ArrangementOf(container);
    if (arrangement == Arrangement::Absolute) {
        return false;
    }
    const int left = container.Indent();
    const int right = Width(container.Bounds()) - (container.Scrolling() ? Scroller::Gutter() : 0);
    const SIZE gap = container.Gap();
    // Each scaled width and gap may have been rounded up; a row must not break over that.
    const int roundingPerChild = Scale(100) % 100 == 0 ? 0 : 1;

    bool moved = false;
    int x = left;
    int rowTop = 0;
    int rowBottom = 0;
    int inRow = 0;
    for (const auto& child : container.ChildList()) {
        if (!child->IsVisible()) {
            continue;
        }
        const RECT& margin = child->Looks().margin;
        const int margins = margin.left + margin.right;
        const int width = child->Stretches() ? right - left - margins : Width(child->Bounds());
        const bool fits = x + width + margins <= right + roundingPerChild * (inRow + 1);
        if (inRow > 0 && (arrangement == Arrangement::Stack || !fits)) {
            x = left;
            rowTop = rowBottom + gap.cy;
            inRow = 0;
        }
        const RECT place =
            win::RectAt(x + margin.left, rowTop + margin.top, width, Height(child->Bounds()));
        if (!::EqualRect(&place, &child->Bounds())) {
            child->SetBounds(place);
            moved = true;
        }
        x += width + margins + gap.cx;
        rowBottom = std::max<int>(rowBottom, place.bottom + margin.bottom);
        ++inRow;
    }
    return moved;
}

}  // namespace tovi
