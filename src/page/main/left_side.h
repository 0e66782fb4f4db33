#pragma once

#include <string_view>

#include "toviui/element_ref.h"

namespace kitbay {

// The templates in the main layout. Their clones have the same ids, and all captions the big one's.
enum class TabElementId : WORD {
    BigCaption = 2227,
    SmallCaption = 2228,
    BigContainer = 2232,
    SmallContainer = 2233,
    NewMark = 2502,
    LeadingSeparator = 3232,
    TrailingSeparator = 3233,
};

// The hidden elements of the main layout that a tab is cloned from. Any may be missing.
struct TabTemplates {
    ComPtr<IToviElement> container{};
    ComPtr<IToviElement> caption{};
    ComPtr<IToviElement> leadingSeparator{};
    ComPtr<IToviElement> trailingSeparator{};
    ComPtr<IToviElement> newMark{};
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
