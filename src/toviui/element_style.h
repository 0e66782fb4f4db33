// The named styles of the host, and giving them to elements.
#pragma once

#include <string_view>

#include <tovi/host.h>

#include "toviui/element_ref.h"

namespace kitbay {

ComPtr<IToviStyle> GetElementStyle(ElementRef element);
// Redraws. A null style changes nothing.
void SetElementStyle(ElementRef element, win::ComRef<IToviStyle> style);

// False, and nothing changed, when the host has no such style for the element's kind.
bool ApplyStyleByControlType(win::ComRef<IToviHost> host, ElementRef element,
                             std::wstring_view styleName);
bool ApplyChildStyle(win::ComRef<IToviHost> host, ElementRef parent, AnyElementId id,
                     std::wstring_view styleName);
// The same for a text, with the styles of the module's host.
void ApplyTextStyle(ElementRef text, std::wstring_view styleName);

// Makes the style when the host has none of that name.
ComPtr<IToviTextStyle> FindTextStyle(std::wstring_view styleName);
ComPtr<IToviTextStyle> CreateTextStyle(COLORREF color, std::wstring_view styleName);
ComPtr<IToviTextStyle> CreateShortcutTextStyle();

// What the names of all entry tiles share. Empty until InitEntryItemTextStyles has run.
struct EntryItemTextStyles {
    ComPtr<IToviTextStyle> hover;
    ComPtr<IToviTextStyle> click;
    ComPtr<IToviTextStyle> shortcut;
};
void InitEntryItemTextStyles();
const EntryItemTextStyles& GetEntryItemTextStyles();

}  // namespace kitbay
