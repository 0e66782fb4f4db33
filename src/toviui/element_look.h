// Visibility, flags, properties and pictures of elements.
#pragma once

#include <string_view>

#include "toviui/element_ref.h"

namespace kitbay {

// These three do not redraw.
void ShowElement(ElementRef element);
void HideElement(ElementRef element);
void SetElementVisible(ElementRef element, bool visible);

void SetElementVisibleRedraw(ElementRef element, bool visible);
void ShowChildById(ElementRef parent, AnyElementId id, bool visible);
bool IsElementVisible(ElementRef element);
// Whether the element and all its ancestors are visible; true for null.
bool IsElementTreeVisible(ElementRef element);

// The tovi::kStyle bits.
bool HasStyleBits(ElementRef element, DWORD bits);
void ModifyElementStyle(ElementRef element, DWORD add, DWORD remove = 0);
// The tovi::kFormat flags.
void ModifyElementFormat(ElementRef element, DWORD add, DWORD remove = 0);
// The tovi::kState bits. Redraws.
void ModifyElementState(ElementRef element, DWORD entered, DWORD left);

void SetElementIntProperty(ElementRef element, ToviProperty property, INT_PTR value);

void SetHandCursor(ElementRef element);

// A null picture clears the background. Does not redraw.
void SetElementBackground(ElementRef element, win::ComRef<IToviPicture> picture);
// For an image or a button. Redraws.
void SetElementPicture(ElementRef element, win::ComRef<IToviPicture> picture);
// A full path, or one relative to the theme folder. Redraws.
void SetImagePath(ElementRef image, std::wstring_view path);

enum class ElementCursor { Unchanged, Hand };
void SetChildImageById(ElementRef parent, AnyElementId id, std::wstring_view path,
                       ElementCursor cursor = ElementCursor::Unchanged);
void SetChildButtonImageById(ElementRef parent, AnyElementId id, win::ComRef<IToviPicture> picture,
                             ElementCursor cursor = ElementCursor::Unchanged);

// Redraws.
void SetProgressValue(ElementRef progress, int percent);
// Switches on the dark veil that a progress element lays over an icon. `lift` raises its bar.
void SetElementEffectRecord(ElementRef progress, int lift);
// The same with any bar; ToviEffectRecord explains the insets.
void SetElementEffectRecord(ElementRef progress, const RECT& barInsets);

}  // namespace kitbay
