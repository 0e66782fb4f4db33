// What an installation calls itself in the captions of its windows.
#pragma once

#include <string>
#include <string_view>

#include "core/editions.h"

namespace kitbay {

// Whether the title is the name of the suite or of one of its cloud editions.
bool IsSuiteProductName(std::wstring_view title);

// A skin of the cloud edition may bring a name of its own.
std::wstring GetCaptionProductName(ProductType product);

}  // namespace kitbay
