#pragma once

#include <memory>

#include "element_object.h"
#include "text_block.h"

namespace tovi {

// An element that shows its text. The text is measured only when it is first painted.
template <class Face>
class Labelled : public ElementObject<Face> {
public:
    using ElementObject<Face>::ElementObject;

    const TextRun* RunAt(POINT point) final {
        const RECT area = TextArea(this->WindowRect());
        return Block().RunAt({point.x - area.left, point.y - area.top});
    }

    void SetHotLink(int messageId) final {
        if (std::exchange(hotLink_, messageId) != messageId) {
            this->Invalidate();
        }
    }

protected:
    virtual RECT TextArea(const RECT& rect) const { return Inset(rect, this->Looks().padding); }

    virtual TextFormat Format() const {
        const Look& look = this->Looks();
        const bool isButton = this->Type() == ToviControlType::Button;
        const bool atTop = look.wrap && !isButton;
        return {.room = SizeOf(TextArea(this->Bounds())),
                .align = look.align.value_or(isButton ? Align::Center : Align::Start),
                .verticalAlign = look.verticalAlign.value_or(atTop ? Align::Start : Align::Center),
                .wrap = look.wrap,
                .ellipsis = look.ellipsis,
                .lineSpacing = look.lineSpacing};
    }

    const TextBlock& Block() {
        if (!block_) {
            block_ = std::make_unique<TextBlock>(this->text_, this->Looks().font, Format());
        }
        return *block_;
    }

    void PaintText(Canvas& canvas, const RECT& rect) {
        constexpr Argb kUsualColor = 0xFF333333;
        const RECT area = TextArea(rect);
        Block().Paint(canvas, {area.left, area.top},
                      this->Looks().color.For(this->States(), kUsualColor), hotLink_);
    }

    void OnLookChanged() override { block_.reset(); }
    void OnTextChanged() override { OnLookChanged(); }

private:
    std::unique_ptr<TextBlock> block_;
    int hotLink_ = 0;
};

}  // namespace tovi
