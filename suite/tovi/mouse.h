#pragma once

#include <memory>
#include <optional>

#include "drag.h"
#include "element.h"
#include "scroller.h"

namespace tovi {

// Turns a window's mouse messages into hover, clicks, scrolling and drags. Any event may run a
// message loop or change the tree, so each step first puts this object in order and then fires.
class Mouse {
public:
    Mouse(HWND window, Element& root) : window_(window), root_(root) {}

    void Move(POINT point);
    void Leave();
    // An edit control that lies on the page must learn that the user has turned away from it.
    void TakeFocusFromChild() const;
    void Press(POINT point);
    void Release(POINT point);
    // False when nothing at that point scrolls.
    bool Wheel(POINT point, int delta);
    // Gives up whatever the pressed button had begun.
    void Cancel();
    // The element is about to leave the page.
    void Forget(const Element& element);

    bool IsDragging() const { return drag_ != nullptr; }
    void CancelBrokenDrag();
    void PaintDrag(Canvas& canvas) const;

    // Null for the usual one.
    HCURSOR CursorAt(POINT point);
    bool IsCaptionAt(POINT point);

private:
    // From the deepest element up to an ancestor.
    using Chain = Element::Children;

    struct Grip {
        POINT point;
        ComPtr<Element> target;
        ComPtr<Element> draggable;
    };

    Element* ElementAt(POINT point);
    Element* EnabledAt(POINT point);
    Element* TargetAt(POINT point);
    void SetState(Chain& holders, const Chain& next, DWORD state);
    void Hover(Element* element, POINT point);
    void BeginDrag();
    std::optional<Grip> LetGo(bool cancelled);

    HWND window_;
    Element& root_;
    Chain hovered_;
    Chain pressed_;
    ComPtr<Scroller> hotBar_;
    ComPtr<Scroller> heldBar_;
    std::optional<Grip> grip_;
    std::shared_ptr<Drag> drag_;
    bool tracking_ = false;
};

}  // namespace tovi
