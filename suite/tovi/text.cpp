/*
 * A text control with an optional icon before the text, which can take its size from the text.
 * Format merges the look with the flags set by callers, and both measuring and TextArea's room for
 * the icon depend on current state rather than stored results. A change of look or text runs
 * through NeededSize to Resize, which moves the bounds and asks the parent to arrange again.
 */
#include "controls.h"
#include "display.h"
#include "labelled.h"

namespace tovi {
namespace {

// Wider than real text, yet small enough that sums with it stay within an int.
constexpr int kUnbounded = 1 << 24;
constexpr int kUsualIconDistance = 4;

class Text final : public Labelled<IToviText> {
public:
    explicit Text(const Blueprint& blueprint)
        : Labelled(blueprint), sizeToText_(blueprint.look->sizeToText) {}

    STDMETHODIMP ModifyOptions(DWORD add, DWORD remove) override {
        return Modify(options_, add, remove);
    }

    STDMETHODIMP ModifyTextFormat(UINT add, UINT remove) override {
        return Modify(drawFlags_, add, remove);
    }

    STDMETHODIMP SetSizeToText(BOOL on) override {
        sizeToText_ = on != FALSE;
        return Guarded([&] { OnLookChanged(); });
    }

    STDMETHODIMP SetIcon(IToviPicture* icon, int distance) override {
        iconDistance_ = distance;
        return Guarded([&] { return ChangePicture(image_, icon); });
    }

private:
    // The distance counts only with an icon: one 16 wide at a distance of 4 moves the text area's
    // left edge by 20.
    int IconRoom() const { return Image() ? Image()->NaturalSize().cx + iconDistance_ : 0; }

    RECT TextArea(const RECT& rect) const override {
        return Inset(Labelled::TextArea(rect), {IconRoom(), 0, 0, 0});
    }

    TextFormat Format() const override {
        TextFormat format = Labelled::Format();
        // Flags only add to what the look asks for. Centre wins where both it and right are set,
        // and once the flags are removed the look's own alignment shows again.
        if ((format_ & kFormatTextCenter) || (drawFlags_ & DT_CENTER)) {
            format.align = Align::Center;
        } else if (drawFlags_ & DT_RIGHT) {
            format.align = Align::End;
        }
        if ((options_ & kOptionMiddle) || (drawFlags_ & DT_VCENTER)) {
            format.verticalAlign = Align::Center;
        }
        // Sizing to the text implies one line, since a text that wraps would keep its present
        // width.
        const bool oneLine = (format_ & kFormatTextOneLine) || (options_ & kOptionOneLine) ||
                             (drawFlags_ & DT_SINGLELINE) || sizeToText_;
        format.wrap = !oneLine && (format.wrap || (drawFlags_ & DT_WORDBREAK));
        format.ellipsis |= (format_ & kFormatTextEllipsis) || (drawFlags_ & DT_END_ELLIPSIS);
        format.lineSpacing = lineSpacing_.value_or(format.lineSpacing);
        return format;
    }

    // The size at which all of the text shows. A text that wraps keeps its width.
    SIZE NeededSize() const {
        // Swaps the real room for an unbounded one, then adds the difference to the bounds, so
        // what surrounds the text is kept. Bounds of 100 by 20 with a room of 80 by 20 and an
        // unwrapped extent of 130 by 16 give 150 by 16.
        TextFormat format = Format();
        const SIZE room = format.room;
        format.room = {format.wrap ? room.cx : kUnbounded, kUnbounded};
        const SIZE extent = TextBlock(text_, Looks().font, format).Extent();
        return {Width(Bounds()) + (format.wrap ? 0 : extent.cx - room.cx),
                Height(Bounds()) + extent.cy - room.cy};
    }

    void Resize(int width, int height) {
        const RECT& now = Bounds();
        if (width == Width(now) && height == Height(now)) {
            return;
        }
        // A text held only at the right grows to the left: with its right edge at 200, going from
        // 50 to 80 wide moves its left edge from 150 to 120.
        const bool keepsRight = (anchors_ & (kAnchorLeft | kAnchorRight)) == kAnchorRight;
        // Invalidated before and after the move, so that the area it leaves is repainted as well.
        Invalidate();
        SetBounds(win::RectAt(keepsRight ? now.right - width : now.left, now.top, width, height));
        Invalidate();
        if (Parent()) {
            Parent()->RequestArrangement();
        }
    }

    void OnLookChanged() override {
        Labelled::OnLookChanged();
        if (sizeToText_) {
            // A text that stretches gives up its right anchor, as its width now comes from the
            // text.
            anchors_ &= Stretches() ? ~kAnchorRight : kAnchorAll;
            Resize(NeededSize().cx, Height(Bounds()));
        }
    }

    void OnTextChanged() override {
        OnLookChanged();
        // This only shrinks: in a box of 200 by 40, a text needing 120 by 16 gets that size, while
        // one needing 260 stays at 200 wide.
        if (fitToText_) {
            const SIZE needed = NeededSize();
            Resize(std::min<int>(needed.cx, Width(Bounds())),
                   std::min<int>(needed.cy, Height(Bounds())));
        }
    }

    HRESULT WriteProperty(ToviProperty property, INT_PTR value) override {
        if (property == ToviProperty::FitToText) {
            // Takes effect at the next change of the text, as nothing is measured here.
            fitToText_ = value != 0;
        } else if (property == ToviProperty::LineSpacing) {
            lineSpacing_ = value;
            OnLookChanged();
        } else {
            return Element::WriteProperty(property, value);
        }
        return S_OK;
    }

    void PaintContent(Canvas& canvas, const RECT& rect) override {
        if (const Picture* const icon = Image()) {
            const RECT area = TextArea(rect);
            const SIZE size = icon->NaturalSize();
            // The icon follows the text's alignment. With the area at 20, an icon room of 20 and
            // the text starting 30 into the area, the icon goes to 30 and the text to 50.
            const RECT place =
                win::MovedTo(CenteredIn(area, size), area.left + Block().Left() - IconRoom(),
                             CenteredIn(area, size).top);
            icon->Paint(canvas, place, States());
        }
        PaintText(canvas, rect);
    }

    DWORD options_ = 0;
    DWORD drawFlags_ = 0;
    bool sizeToText_;
    bool fitToText_ = false;
    int iconDistance_ = Scale(kUsualIconDistance);
    std::optional<int> lineSpacing_;
};

}  // namespace

ComPtr<Element> MakeText(const Blueprint& blueprint) {
    return Make<Text>(blueprint);
}

}  // namespace tovi
