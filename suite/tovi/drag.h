#pragma once

#include "element.h"

namespace tovi {

// One child on its way to another place in its container, or to anywhere in the window.
class Drag {
public:
    // `grabbed` is where the cursor took hold of the child.
    Drag(Element& root, Element& child, POINT grabbed);

    void Start();
    void MoveTo(POINT point);
    // A drag that is cancelled puts the child back, and ends over nothing.
    void Finish(bool cancelled);

    // False once the child has left its container, or no longer shows.
    bool IsIntact() const;
    void Paint(Canvas& canvas) const;

private:
    void InvalidateGhost() const;
    void PutChildAt(int index);
    void MakeRoom(POINT point);
    void ReportWhatLiesAt(POINT point);
    void Report(Element* target);

    ComPtr<Element> root_;
    ComPtr<Element> container_;
    ComPtr<Element> child_;
    ComPtr<Element> reported_;
    int firstIndex_;
    RECT ghost_;
    POINT grip_;
    bool finished_ = false;
};

}  // namespace tovi
