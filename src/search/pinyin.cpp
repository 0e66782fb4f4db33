#include "search/pinyin.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <ranges>
#include <vector>

#include "search/pinyin_tables.h"
#include "win/strings.h"

namespace kitbay {
namespace {

constexpr UINT kGbkCodePage = 936;
constexpr size_t kMaxGbkBytes = 510;
constexpr int kMaxExpandedPolyphones = 3;

constexpr unsigned char kFirstLeadByte = 0x81;
constexpr unsigned char kNumberFormRow = 0xA2;
constexpr unsigned char kFullWidthAsciiRow = 0xA3;
constexpr unsigned char kFullWidthAsciiOffset = 0x80;

constexpr wchar_t kFirstFullWidth = 0xFF01;
constexpr wchar_t kLastFullWidth = 0xFF5F;
constexpr wchar_t kFullWidthOffset = 0xFEE0;

bool IsLetterOrDigit(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool IsFoldable(wchar_t c) {
    return c >= kFirstFullWidth && c <= kLastFullWidth && c != L'（' && c != L'）';
}

// Empty when the text is too long. What GBK lacks becomes "?", never a look-alike.
std::string EncodeGbk(std::wstring_view text) {
    if (text.empty() || text.size() > kMaxGbkBytes) {
        return {};
    }
    std::array<char, kMaxGbkBytes> bytes;
    const int size = WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, text.data(),
                                         static_cast<int>(text.size()), bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, nullptr);
    return std::string(bytes.data(), size);
}

std::wstring GbkCharToString(std::string_view bytes) {
    return win::Widen(bytes, kGbkCodePage);
}

// Collects the pinyin of a text, character by character, in every combination of readings.
class PinyinBuilder {
public:
    explicit PinyinBuilder(PinyinForm form) : initials_(form == PinyinForm::Initials) {}

    void AddSingleByte(wchar_t character) {
        if (!initials_ || IsLetterOrDigit(character)) {
            AppendToAlternatives({&character, 1});
        }
    }

    void AddDoubleByte(wchar_t character, unsigned char lead, unsigned char trail) {
        if (lead == kNumberFormRow) {
            AppendToAlternatives(NumberSymbolOf(trail));
        } else if (lead == kFullWidthAsciiRow) {
            AddFullWidthAscii(trail);
        } else if (const std::wstring_view readings = PolyphoneReadingsOf(character);
                   !readings.empty() && polyphones_ < kMaxExpandedPolyphones) {
            ++polyphones_;
            Expand(readings);
        } else {
            AppendToAlternatives(Shorten(SyllableOf(lead, trail)));
        }
    }

    std::wstring Join() const {
        std::wstring joined;
        for (const std::wstring& alternative : alternatives_) {
            joined.append(alternative).push_back(L',');
        }
        std::wstring result = win::ToLowerAscii(win::Trim(joined));
        if (initials_) {
            std::erase(result, L',');
        }
        return result;
    }

private:
    std::wstring_view Shorten(std::wstring_view syllable) const {
        return initials_ ? syllable.substr(0, 1) : syllable;
    }

    void AddFullWidthAscii(unsigned char trail) {
        // The start of the row, below the full-width "!", holds only private characters.
        const wchar_t ascii = trail - kFullWidthAsciiOffset;
        const bool taken = initials_ ? ascii >= L'!' && ascii <= L'~' : IsLetterOrDigit(ascii);
        AppendToAlternatives({&ascii, taken ? 1u : 0u});
    }

    void AppendToAlternatives(std::wstring_view piece) {
        if (alternatives_.empty()) {
            alternatives_.emplace_back(piece);
            return;
        }
        if (win::Trim(piece).empty()) {
            return;
        }
        for (std::wstring& alternative : alternatives_) {
            if (!initials_) {
                alternative += L',';
            }
            alternative += piece;
        }
    }

    // The first reading extends each alternative in place; the others add new ones at the end.
    void Expand(std::wstring_view readingList) {
        std::vector<std::wstring_view> readings;
        for (const auto reading : std::views::split(readingList, L' ')) {
            readings.push_back(Shorten({reading.begin(), reading.end()}));
        }
        if (alternatives_.empty()) {
            alternatives_.assign(readings.begin(), readings.end());
            return;
        }
        const size_t oldCount = alternatives_.size();
        for (size_t i = 0; i < oldCount; ++i) {
            const std::wstring stem = alternatives_[i] + L',';
            alternatives_[i].assign(stem).append(readings.front());
            for (const std::wstring_view reading : readings | std::views::drop(1)) {
                alternatives_.emplace_back(stem).append(reading);
            }
        }
    }

    bool initials_;
    int polyphones_ = 0;
    std::vector<std::wstring> alternatives_;
};

}  // namespace

std::wstring GetPinyin(std::wstring_view text, PinyinForm form) {
    const std::string gbk = EncodeGbk(text);
    PinyinBuilder builder(form);
    for (std::string_view rest = gbk; !rest.empty();) {
        const unsigned char lead = rest.front();
        const std::string_view bytes = rest.substr(0, lead >= kFirstLeadByte ? 2 : 1);
        const wchar_t character = GbkCharToString(bytes)[0];
        if (bytes.size() == 2) {
            builder.AddDoubleByte(character, lead, bytes.back());
        } else {
            builder.AddSingleByte(character);
        }
        rest.remove_prefix(bytes.size());
    }
    return builder.Join();
}

bool HasFullWidth(std::wstring_view text) {
    return std::ranges::any_of(text, IsFoldable);
}

std::wstring FoldFullWidth(std::wstring_view text) {
    std::wstring folded(text);
    for (wchar_t& c : folded) {
        if (IsFoldable(c)) {
            const bool capital = c >= L'Ａ' && c <= L'Ｚ';
            c = capital ? L'a' + (c - L'Ａ') : c - kFullWidthOffset;
        }
    }
    return folded;
}

}  // namespace kitbay
