#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kitbay {

// A name or a description, prepared so that matching it only reads and never allocates.
class SearchableText {
public:
    static constexpr int kHashBits = 9;
    // A longer keyword is ruled out by its beginning alone.
    static constexpr size_t kKeywordBits = 8;

    // What the user typed, with A to Z in lower case and full-width characters folded.
    struct Keyword {
        explicit Keyword(std::wstring_view typed);

        std::wstring text;
        std::array<std::uint16_t, kKeywordBits> fingerprintBits{};
        size_t fingerprintBitCount = 0;
    };

    SearchableText() = default;
    explicit SearchableText(std::wstring_view text);

    const std::wstring& LowerText() const { return lowerText_; }

    // Where the keyword stands in the text, else in its full pinyin, else in its initials.
    std::optional<size_t> Find(const Keyword& keyword) const;

private:
    void TakeFingerprint();
    std::optional<size_t> FindInFullPinyin(std::wstring_view keyword) const;

    // A hashed set of the characters that a match can start with and of all pairs of neighbours.
    // It rules out most texts without a scan.
    std::bitset<1 << kHashBits> fingerprint_;
    std::wstring lowerText_;
    std::wstring fullPinyin_;  // without commas
    std::wstring initials_;
    // For each position of fullPinyin_: a syllable starts there, with a letter of the initials.
    std::vector<bool> opensSyllable_;
};

}  // namespace kitbay
