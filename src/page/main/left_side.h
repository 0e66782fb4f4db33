#pragma once

#include <string_view>

#include "toviui/element_ref.h"

namespace kitbay {

// The hidden elements of the main layout that a tab is cloned from. Any may be missing.
struct TabTemplates {
    ComPtr<IToviElement> container;
    ComPtr<IToviElement> caption;
    ComPtr<IToviElement> leadingSeparator;
    ComPtr<IToviElement> trailingSeparator;
    ComPtr<IToviElement> newMark;
};

// One tab of the page's left column.
class CKitbaysLeftSide {
public:
    CKitbaysLeftSide(const TabTemplates& templates, win::ComRef<IToviPicture> separator,
                     win::ComRef<IToviPicture> newMark);

    ElementRef GetContainer() const { return tabContainer_; }
    ElementRef GetCaption() const { return captionText_; }
    void SetCaption(std::wstring_view text);
    void ShowNewMark(bool show);

private:
    ComPtr<IToviContainer> tabContainer_;
    ComPtr<IToviText> captionText_;
    ComPtr<IToviImage> newMark_;
};

}  // namespace kitbay
