#include "search/searchable_text.h"

#include <algorithm>
#include <span>

#include "search/pinyin.h"
#include "win/strings.h"

namespace kitbay {
namespace {

std::uint16_t Hash(wchar_t first, wchar_t second = 0) {
    constexpr std::uint32_t kGoldenRatio = 0x9E3779B9;
    const std::uint32_t pair = std::uint32_t{second} << 16 | first;
    return static_cast<std::uint16_t>((pair * kGoldenRatio) >> (32 - SearchableText::kHashBits));
}

std::optional<size_t> FindIn(std::wstring_view text, std::wstring_view keyword) {
    const size_t position = text.find(keyword);
    return position == text.npos ? std::nullopt : std::optional(position);
}

}  // namespace

SearchableText::Keyword::Keyword(std::wstring_view typed) : text(win::ToLowerAscii(typed)) {
    if (HasFullWidth(text)) {
        text = FoldFullWidth(text);
    }
    fingerprintBitCount = std::min(text.size(), kKeywordBits);
    for (size_t i = 0; i < fingerprintBitCount; ++i) {
        fingerprintBits[i] = i == 0 ? Hash(text[0]) : Hash(text[i - 1], text[i]);
    }
}

SearchableText::SearchableText(std::wstring_view text)
    : lowerText_(win::ToLowerAscii(text)), initials_(GetPinyin(text, PinyinForm::Initials)) {
    wchar_t previous = L',';
    for (const wchar_t c : GetPinyin(text, PinyinForm::FullSyllables)) {
        if (c != L',') {
            fullPinyin_ += c;
            opensSyllable_.push_back(previous == L',' && initials_.find(c) != initials_.npos);
        }
        previous = c;
    }
    TakeFingerprint();
}

void SearchableText::TakeFingerprint() {
    // A match further inside the full pinyin starts with one of the initials.
    for (const wchar_t start : lowerText_ + fullPinyin_.substr(0, 1) + initials_) {
        fingerprint_.set(Hash(start));
    }
    for (const std::wstring* text : {&lowerText_, &fullPinyin_, &initials_}) {
        for (size_t i = 1; i < text->size(); ++i) {
            fingerprint_.set(Hash((*text)[i - 1], (*text)[i]));
        }
    }
}

std::optional<size_t> SearchableText::Find(const Keyword& keyword) const {
    for (const size_t bit : std::span(keyword.fingerprintBits).first(keyword.fingerprintBitCount)) {
        if (!fingerprint_[bit]) {
            return std::nullopt;
        }
    }
    if (const auto position = FindIn(lowerText_, keyword.text)) {
        return position;
    }
    if (const auto position = FindInFullPinyin(keyword.text)) {
        return position;
    }
    return FindIn(initials_, keyword.text);
}

// Only the first occurrence counts and, past the beginning, only at the start of a syllable whose
// letter, the keyword's first, is among the initials.
std::optional<size_t> SearchableText::FindInFullPinyin(std::wstring_view keyword) const {
    const auto position = FindIn(fullPinyin_, keyword);
    return position && *position > 0 && !opensSyllable_[*position] ? std::nullopt : position;
}

}  // namespace kitbay
