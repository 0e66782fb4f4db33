#include "page/main/left_side.h"

#include "toviui/elements.h"

namespace kitbay {

CKitbaysLeftSide::CKitbaysLeftSide(const TabTemplates& templates,
                                   win::ComRef<IToviPicture> separator,
                                   win::ComRef<IToviPicture> newMark)
    : tabContainer_(CloneContainerElement(templates.container)),
      captionText_(CloneTextElement(templates.caption)),
      newMark_(CloneImageElement(templates.newMark)) {
    const auto append = [this](ElementRef child, TabElementId id) {
        SetElementId(child, id);
        AppendChild(tabContainer_, child);
    };
    const auto appendSeparator = [&](ElementRef model, TabElementId id) {
        const auto line = CloneContainerElement(model);
        SetElementBackground(line, separator);
        append(line, id);
    };

    appendSeparator(templates.leadingSeparator, TabElementId::LeadingSeparator);
    ModifyTextOptions(captionText_, tovi::kOptionMiddle);
    ModifyElementStyle(captionText_, tovi::kStyleTransparent);
    append(captionText_, TabElementId::BigCaption);
    SetElementPicture(newMark_, newMark);
    HideElement(newMark_);
    append(newMark_, TabElementId::NewMark);
    appendSeparator(templates.trailingSeparator, TabElementId::TrailingSeparator);
}

void CKitbaysLeftSide::SetCaption(std::wstring_view text) {
    SetElementTextByType(captionText_, text);
}

void CKitbaysLeftSide::ShowNewMark(bool show) {
    SetElementVisibleRedraw(newMark_, show);
}

}  // namespace kitbay
