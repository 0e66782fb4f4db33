#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kitbay {

// A name or a description, prepared so that matching it only reads and never allocates.
class SearchableText {
public:
    static constexpr int kHashBits = 9;

    // What the user typed, with A to Z in lower case and full-width characters folded.
    struct Keyword {
        explicit Keyword(std::wstring_view typed);

        std::wstring text;
        std::vector<size_t> fingerprintBits;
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
    std::vector<bool> startsSyllable_;  // for each position of fullPinyin_
};

}  // namespace kitbay
