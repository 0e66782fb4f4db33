/*
 * Builds each kind of element from its blueprint and implements images, buttons, toggles and
 * progress bars; texts and containers come from their own factories. The classes share one
 * pattern: a setter stores its value and has the element redrawn, and PaintContent later draws
 * from the stored values, the look and the current states. A picture that a caller sets goes into
 * the base's image_ slot, which Image() prefers to the look's picture.
 */
#include "controls.h"

#include <cstring>

#include "display.h"
#include "labelled.h"

namespace tovi {
namespace {

class ImageView final : public ElementObject<IToviImage> {
public:
    using ElementObject::ElementObject;

    // The path is kept as the element's text, and OnTextChanged turns it into a picture.
    STDMETHODIMP SetImagePath(BSTR path) override { return SetText(path); }

    STDMETHODIMP SetImage(IToviPicture* picture) override {
        return Guarded([&] { return ChangePicture(image_, picture); });
    }

private:
    void OnTextChanged() override {
        // An empty path stores a null picture instead of emptying the slot, so Image() answers
        // null and the look's own picture does not come back.
        image_ = text_.empty() ? nullptr : &Picture::OfFile(Theme::Instance().Resolve(text_));
    }

    void PaintContent(Canvas& canvas, const RECT& rect) override {
        if (const Picture* const picture = Image()) {
            picture->Paint(canvas, Inset(rect, Looks().padding), States(),
                           format_ & kFormatImageStretch ? Fit::Stretch : Looks().fit);
        }
    }
};

class Button final : public Labelled<IToviButton> {
public:
    using Labelled::Labelled;

    STDMETHODIMP SetImage(IToviPicture* picture) override {
        return Guarded([&] { return ChangePicture(image_, picture); });
    }

private:
    void PaintContent(Canvas& canvas, const RECT& rect) override {
        if (const Picture* const picture = Image()) {
            picture->Paint(canvas, rect, States(), Looks().fit);
        }
        // The text is painted after the picture, so that it lies on top.
        PaintText(canvas, rect);
    }
};

// A check box or a radio button.
template <class Face>
class Toggle final : public Labelled<Face> {
public:
    using Labelled<Face>::Labelled;

    // A radio button first clears the selected bit of every sibling of its type, itself included,
    // and then sets its own, so clicking a selected one leaves it selected. A check box just
    // flips. ChangeStates answers the changed bits, so only siblings that were selected are
    // repainted.
    void OnClick() override {
        const bool untick = !IsRadio() && (this->States() & kStateSelected);
        if (IsRadio() && this->Parent()) {
            for (const auto& sibling : this->Parent()->ChildList()) {
                if (sibling->Type() == this->Type() && sibling->ChangeStates(0, kStateSelected)) {
                    sibling->Invalidate();
                }
            }
        }
        this->ChangeStates(untick ? 0 : kStateSelected, kStateSelected);
        this->Invalidate();
    }

private:
    static constexpr int kMarkSize = 14;
    static constexpr int kMarkRoom = 20;
    static constexpr int kDotSize = 8;

    bool IsRadio() const { return this->Type() == ToviControlType::Element8; }

    // The mark takes 14 of the 20 design pixels kept free here, which leaves 6 as a gap.
    RECT TextArea(const RECT& rect) const override {
        return Inset(Labelled<Face>::TextArea(rect), {Scale(kMarkRoom), 0, 0, 0});
    }

    void PaintContent(Canvas& canvas, const RECT& rect) override {
        const int side = Scale(kMarkSize);
        // Cutting the area down to a strip as wide as the mark leaves centering only the vertical
        // direction, so the mark stays at the side.
        const RECT mark = CenteredIn(win::WithWidth(rect, side), {side, side});
        const int radius = IsRadio() ? side : Scale(2);
        canvas.FrameRounded(mark, radius, 1, this->Looks().barColor);
        if (this->States() & kStateSelected) {
            canvas.FillRounded(CenteredIn(mark, {Scale(kDotSize), Scale(kDotSize)}), radius,
                               this->Looks().barColor);
        }
        this->PaintText(canvas, rect);
    }
};

class Progress final : public ElementObject<IToviProgress> {
public:
    explicit Progress(const Blueprint& blueprint)
        : ElementObject(blueprint), percent_(std::clamp(blueprint.look->value, 0, 100)) {}

    STDMETHODIMP_(int) GetValue() override { return percent_; }

    // Values out of range are clamped, not refused: 130 becomes 100, and -5 becomes 0. PaintBar
    // relies on that range.
    STDMETHODIMP SetValue(int percent) override {
        percent_ = std::clamp(percent, 0, 100);
        // Only the bar changes, and a veil may cover a whole banner.
        WindowPage* const page = Page();
        // Without a page or a visible track there is nothing to repaint. The value is stored all
        // the same, and the next paint shows it.
        const RECT area = Intersection(TrackIn(WindowRect()), VisibleRect());
        return page && !IsEmpty(area) ? page->Invalidate(&area) : S_OK;
    }

    // The size must match the record exactly. The bytes are copied, so the caller's buffer is not
    // needed after the call.
    STDMETHODIMP WriteData(ToviProperty property, const void* data, UINT size) override {
        if (property != ToviProperty::Effect || !data || size != sizeof(ToviEffectRecord)) {
            return E_INVALIDARG;
        }
        std::memcpy(&effect_.emplace(), data, size);
        return Redraw(TRUE);
    }

private:
    static constexpr Argb kTrackOnVeil = 0x66FFFFFF;

    HRESULT WriteProperty(ToviProperty property, INT_PTR value) override {
        if (property != ToviProperty::EffectEnabled) {
            return Element::WriteProperty(property, value);
        }
        effectEnabled_ = value != 0;
        return Redraw(TRUE);
    }

    // A veil takes both the record from WriteData and the switch from WriteProperty, which may
    // arrive in either order.
    bool IsVeil() const { return effectEnabled_ && effect_; }

    // With a veil, the bar lies near the bottom, and barInsets.top is its height, not a distance.
    // At a scale of 1, a 200 by 100 rect at the origin with insets of left 10, top 4, right 16 and
    // bottom 12 gives {16, 84, 184, 88}: the larger side inset counts on both sides, which keeps
    // the bar centered.
    RECT TrackIn(const RECT& rect) const {
        if (!IsVeil()) {
            return rect;
        }
        const RECT& insets = effect_->barInsets;
        const int side = Scale(std::max(insets.left, insets.right));
        const int bottom = rect.bottom - Scale(insets.bottom);
        return {rect.left + side, bottom - Scale(insets.top), rect.right - side, bottom};
    }

    void PaintContent(Canvas& canvas, const RECT& rect) override {
        if (IsVeil()) {
            // The veil is as round as the element, so that it can follow the icon beneath it.
            canvas.FillRounded(rect, std::max(Looks().box.radius, Scale(effect_->corner.cx)),
                               effect_->veilColor);
        }
        PaintBar(canvas, TrackIn(rect), IsVeil() ? kTrackOnVeil : Looks().trackColor);
    }

    // The filled part is a share of the track's width: 25 percent of 168 pixels is 42. Track and
    // bar use the same radius, so their ends match.
    void PaintBar(Canvas& canvas, const RECT& track, Argb trackColor) const {
        canvas.FillRounded(track, Height(track), trackColor);
        canvas.FillRounded(win::WithWidth(track, ::MulDiv(Width(track), percent_, 100)),
                           Height(track), Looks().barColor);
    }

    int percent_;
    bool effectEnabled_ = false;
    std::optional<ToviEffectRecord> effect_;
};

}  // namespace

// A type without a case of its own becomes a container, so the default also covers containers and
// lists.
ComPtr<Element> MakeControl(ToviControlType type, const Blueprint& blueprint) {
    switch (type) {
    case ToviControlType::Text:
        return MakeText(blueprint);
    case ToviControlType::Image:
        return Make<ImageView>(blueprint);
    case ToviControlType::Button:
        return Make<Button>(blueprint);
    case ToviControlType::Progress:
        return Make<Progress>(blueprint);
    case ToviControlType::Element7:
        return Make<Toggle<IToviElement7>>(blueprint);
    case ToviControlType::Element8:
        return Make<Toggle<IToviElement8>>(blueprint);
    default:
        return MakeContainer(blueprint);
    }
}

}  // namespace tovi
