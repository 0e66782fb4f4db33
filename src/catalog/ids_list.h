#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kitbay {

// The tool ids of a text such as "a;b;c". Blanks at the start of the text, white space at the end
// of each id and empty ids are dropped; a blank after a semicolon is part of the next id.
std::vector<std::wstring> SplitIdsList(std::wstring_view text);

}  // namespace kitbay
