// What the title of a tile says in place of the tool's name.
#pragma once

#include <string>

namespace kitbay {

inline constexpr wchar_t kTileNameStyle[] = L"dynamic_kitbay_text";
inline constexpr wchar_t kTileInstallingStyle[] = L"dynamic_text_installing";
inline constexpr wchar_t kTileFailedStyle[] = L"dynamic_text_install_failed";

inline constexpr wchar_t kTileFailedText[] = L"安装失败";
inline constexpr wchar_t kTileDeletingText[] = L"正在删除…";

std::wstring FormatInstallingText(int percent);

}  // namespace kitbay
