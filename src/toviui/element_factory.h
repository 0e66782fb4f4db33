// Elements that the host makes at run time. They start without a parent, and are empty while the
// module has no host.
#pragma once

#include <string_view>

#include "toviui/element_ref.h"

namespace kitbay {

inline constexpr wchar_t kDefaultStyle[] = L"default";

ComPtr<IToviContainer> CreateContainerElement(std::wstring_view styleName = kDefaultStyle);
ComPtr<IToviImage> CreateImageElement(std::wstring_view styleName = kDefaultStyle);

// A new element with the style and the rectangle of `model`; empty without a model.
ComPtr<IToviContainer> CloneContainerElement(ElementRef model);
ComPtr<IToviText> CloneTextElement(ElementRef model);
ComPtr<IToviImage> CloneImageElement(ElementRef model);

}  // namespace kitbay
