#include "page/tiles/tile_title.h"

#include <charconv>
#include <iterator>
#include <limits>

namespace kitbay {

// Every report of an install builds it, so it is put together rather than formatted.
std::wstring FormatInstallingText(int percent) {
    constexpr std::wstring_view kInstalled = L"已安装";
    char digits[std::numeric_limits<int>::digits10 + 2];
    const char* const end = std::to_chars(std::begin(digits), std::end(digits), percent).ptr;
    std::wstring text;
    text.reserve(kInstalled.size() + std::size(digits) + 1);
    text.append(kInstalled).append(std::cbegin(digits), end) += L'%';
    return text;
}

}  // namespace kitbay
