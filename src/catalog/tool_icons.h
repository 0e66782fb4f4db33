// The picture files that stand for tools.
#pragma once

#include <string>

namespace kitbay {

std::wstring GetDefaultIconPath();
std::wstring GetDefaultIconPath32();

// The file to show for an icon path of a record or an entry: a relative path lies in the catalogue
// folder, and the default icon stands in for one that names no file.
std::wstring ResolveIconPath(const std::wstring& path);
std::wstring ResolveIconPath32(const std::wstring& path);

}  // namespace kitbay
