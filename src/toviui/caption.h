#pragma once

#include <string>
#include <string_view>

#include "toviui/adviser.h"
#include "toviui/res_loader.h"

namespace kitbay {

// The title bar that the module's own windows draw at the top of their page. It reacts to nothing:
// its clicks go to the window's sink. Until Create has succeeded, the other operations do nothing.
class CToviUICaption {
public:
    // The id in the WM_COMMAND of the close button.
    static constexpr WORD kCloseButtonId = 104;

    // The bits of SetParts.
    enum Part : DWORD {
        kMaximizeButton = 0x1,
        kMinimizeButton = 0x2,
        kMenuButton = 0x8,
        kSkinButton = 0x20,
        kFeedbackButton = 0x40,
        kLinkText = 0x80,
        kIcon = 0x200,
        kTitle = 0x800,
    };

    // False when the theme is missing or too old, or the layout cannot be built.
    bool Create(const std::wstring& themeFolder, ElementRef pageRoot, IDispEventBase& sink);
    // One of the suite's product names gives way to the name of this installation.
    void SetTitle(std::wstring_view title);
    void SetTitleStyle(win::ComRef<IToviTextStyle> style);
    // A part that is in both masks ends hidden.
    void SetParts(DWORD show, DWORD hide);
    // Places what is visible, from the close button leftwards.
    void Layout();

private:
    ToviUI::CResLoaderToviUI resources_;
    ComPtr<IToviContainer> root_;
    CAtlAdviser adviser_;
};

}  // namespace kitbay
