#pragma once

#include "canvas.h"
#include "com_object.h"
#include "look.h"

namespace tovi {

class Element;

// The scroll position of a container, and its bar.
class Scroller final : public ComObject<IToviScrollBar> {
public:
    // The room at a container's right side that is kept for the bar.
    static int Gutter();

    explicit Scroller(Element& owner) : owner_(&owner) {}
    // The owner is gone, although a caller may still hold this object.
    void Abandon() { owner_ = nullptr; }

    int Position() const { return position_; }
    // Tells the owner's sinks when the position changes.
    void ScrollTo(LONGLONG position);
    void ScrollByWheel(int delta);
    // Follows a change of the content, and tells nobody.
    void Clamp();

    // These are given the owner's rectangle. The bar is empty while there is nothing to scroll.
    RECT BarRect(const RECT& rect) const;
    void Paint(Canvas& canvas, const RECT& rect) const;

    void SetHot(bool hot);
    // A press beside the thumb first brings the thumb under the cursor.
    void Grab(int y);
    void DragTo(int y);

    STDMETHODIMP GetInfo(SCROLLINFO* info) override;
    STDMETHODIMP SetLinesPerNotch(int lines) override;

private:
    struct Content {
        int top = 0;
        int lastTop = 0;
        int bottom = 0;
    };

    Content MeasureContent() const;
    int Limit() const;
    RECT ThumbRect(const RECT& bar) const;
    void InvalidateBar() const;

    Element* owner_;
    int position_ = 0;
    int linesPerNotch_ = 3;
    int grip_ = 0;  // How far below the thumb's top the cursor holds it.
    bool hot_ = false;
};

}  // namespace tovi
