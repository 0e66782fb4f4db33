// Turns the attributes of a layout into changes to a look. Faults throw MarkupError.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "look.h"
#include "xml_parser.h"

namespace tovi {

class MarkupFile;

// "fill.hover" gives "fill" and kStateHover.
std::pair<std::wstring_view, DWORD> SplitState(std::wstring_view attribute);

// `others` names the attributes that the caller reads itself.
LookChanges ParseAttributes(const XmlNode& node, MarkupFile& file,
                            std::initializer_list<std::wstring_view> others);

ToviControlType RequireControlType(std::wstring_view name);

}  // namespace tovi
