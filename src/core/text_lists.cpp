#include "core/text_lists.h"

#include <ranges>

namespace kitbay {
namespace {

constexpr size_t kLongestList = 2048;

}  // namespace

std::vector<std::wstring> SplitString(std::wstring_view text, wchar_t delimiter) {
    if (text.size() > kLongestList) {
        return {};
    }
    std::vector<std::wstring> pieces;
    for (const auto piece : std::views::split(text, delimiter)) {
        if (!piece.empty()) {
            pieces.emplace_back(piece.begin(), piece.end());
        }
    }
    return pieces;
}

std::vector<std::wstring> SplitBySeparator(std::wstring_view text, std::wstring_view separator) {
    if (separator.empty()) {
        return {};
    }
    std::vector<std::wstring> pieces;
    for (size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    return pieces;
}

}  // namespace kitbay
