// The text of elements.
#pragma once

#include <string>
#include <string_view>

#include "toviui/element_ref.h"

namespace kitbay {

std::wstring GetElementText(ElementRef element);
// Sets the text of a text, button, check box or radio button, and redraws it.
bool SetElementTextByType(ElementRef element, std::wstring_view text);
bool SetChildTextById(ElementRef parent, AnyElementId id, std::wstring_view text);

// Lays the text out in `room`; the element then shrinks to what it holds.
void PlaceTextElement(ElementRef element, std::wstring_view text, const RECT& room);
void SetSizeToText(ElementRef text, bool on);
// The tovi::kOption flags.
void ModifyTextOptions(ElementRef text, DWORD add, DWORD remove = 0);
void SetTextIcon(ElementRef text, win::ComRef<IToviPicture> icon, int distance);

// Whether the text is at most that wide in the font. The widths measured are kept for each font's
// description, so call it on the UI thread only.
bool MeasureTextFits(std::wstring_view text, int maxWidth, HFONT font);
bool TextFitsElement(int maxWidth, std::wstring_view text, ElementRef element);

// Whether the text carries a format of the form "[.]...[/.]".
bool IsRichText(std::wstring_view text);

}  // namespace kitbay
