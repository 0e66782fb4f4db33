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
    // A hashed set of characters and of pairs of neighbours. A text whose set lacks one of a
    // keyword's cannot contain it, which spares most texts the scan.
    using Fingerprint = std::bitset<256>;

    // What the user typed, with A to Z in lower case and full-width characters folded.
    struct Keyword {
        explicit Keyword(std::wstring_view typed);

        std::wstring text;
        Fingerprint fingerprint;
    };

    SearchableText() = default;
    explicit SearchableText(std::wstring_view text);

    const std::wstring& LowerText() const { return lowerText_; }

    // Where the keyword stands in the text, else in its full pinyin, else in its initials.
    std::optional<size_t> Find(const Keyword& keyword) const;

private:
    std::optional<size_t> FindInFullPinyin(std::wstring_view keyword) const;

    Fingerprint fingerprint_;
    std::wstring lowerText_;
    std::wstring fullPinyin_;  // without commas
    std::wstring initials_;
    std::vector<bool> startsSyllable_;  // for each position of fullPinyin_
};

}  // namespace kitbay
