#include "core/text_lists.h"

#include <ranges>

namespace kitbay {
namespace {

constexpr size_t kLongestList = 2048;

enum class EmptyPiece { EndsList, Skipped };

std::vector<std::wstring> Split(std::wstring_view text, wchar_t delimiter, EmptyPiece empty) {
    const size_t start = text.find_first_not_of(delimiter);
    if (start == text.npos || text.size() > kLongestList) {
        return {};
    }
    std::vector<std::wstring> pieces;
    for (const auto piece : std::views::split(text.substr(start), delimiter)) {
        if (!piece.empty()) {
            pieces.emplace_back(piece.begin(), piece.end());
        } else if (empty == EmptyPiece::EndsList) {
            break;
        }
    }
    return pieces;
}

}  // namespace

std::vector<std::wstring> SplitString(std::wstring_view text, wchar_t delimiter) {
    return Split(text, delimiter, EmptyPiece::EndsList);
}

std::vector<std::wstring> SplitSkippingEmpty(std::wstring_view text, wchar_t delimiter) {
    return Split(text, delimiter, EmptyPiece::Skipped);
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
