#include "search/searchable_text.h"

#include <cstdint>

#include "search/pinyin.h"
#include "win/strings.h"

namespace kitbay {
namespace {

std::uint8_t Hash(std::uint32_t value) {
    constexpr std::uint32_t kGoldenRatio = 0x9E3779B9;
    return (value * kGoldenRatio) >> 24;
}

SearchableText::Fingerprint FingerprintOf(std::wstring_view text) {
    SearchableText::Fingerprint fingerprint;
    for (size_t i = 0; i < text.size(); ++i) {
        fingerprint.set(Hash(text[i]));
        if (i > 0) {
            fingerprint.set(Hash(std::uint32_t{text[i - 1]} << 16 | text[i]));
        }
    }
    return fingerprint;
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
    fingerprint = FingerprintOf(text);
}

SearchableText::SearchableText(std::wstring_view text)
    : lowerText_(win::ToLowerAscii(text)), initials_(GetPinyin(text, PinyinForm::Initials)) {
    wchar_t previous = L',';
    for (const wchar_t c : GetPinyin(text, PinyinForm::FullSyllables)) {
        if (c != L',') {
            fullPinyin_ += c;
            startsSyllable_.push_back(previous == L',');
        }
        previous = c;
    }
    fingerprint_ =
        FingerprintOf(lowerText_) | FingerprintOf(fullPinyin_) | FingerprintOf(initials_);
}

std::optional<size_t> SearchableText::Find(const Keyword& keyword) const {
    if ((fingerprint_ & keyword.fingerprint) != keyword.fingerprint) {
        return std::nullopt;
    }
    if (const auto position = FindIn(lowerText_, keyword.text)) {
        return position;
    }
    if (const auto position = FindInFullPinyin(keyword.text)) {
        return position;
    }
    return FindIn(initials_, keyword.text);
}

// Only the first occurrence counts, and only at the start of a syllable.
std::optional<size_t> SearchableText::FindInFullPinyin(std::wstring_view keyword) const {
    const auto position = FindIn(fullPinyin_, keyword);
    if (!position || *position == 0) {
        return position;
    }
    const bool matches = startsSyllable_[*position] && initials_.find(keyword[0]) != initials_.npos;
    return matches ? position : std::nullopt;
}

}  // namespace kitbay
