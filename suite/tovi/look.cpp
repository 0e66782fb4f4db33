/*
 * Paints a box as a rounded fill with either a rounded frame or four separate edge strips, and
 * runs parsed changes on a look in list order, so a later change to the same field wins.
 */
#include "look.h"

#include "canvas.h"

namespace tovi {

void Box::Paint(Canvas& canvas, const RECT& rect, DWORD states) const {
    canvas.FillRounded(rect, radius, fill.For(states));
    const Argb line = border.For(states);
    if (!sides) {
        canvas.FrameRounded(rect, radius, borderWidth, line);
        return;
    }
    const RECT inner = Inset(rect, *sides);
    canvas.Fill({rect.left, rect.top, rect.right, inner.top}, line);
    canvas.Fill({rect.left, inner.bottom, rect.right, rect.bottom}, line);
    // The side strips stop at the inner top and bottom, so a translucent colour is not laid twice
    // on the corners.
    canvas.Fill({rect.left, inner.top, inner.left, inner.bottom}, line);
    canvas.Fill({inner.right, inner.top, rect.right, inner.bottom}, line);
}

void Apply(const LookChanges& changes, Look& look) {
    for (const LookChange& change : changes) {
        change(look);
    }
}

}  // namespace tovi
