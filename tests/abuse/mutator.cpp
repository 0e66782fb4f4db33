#include "mutator.h"

#include <array>

#include "inspected_host.h"
#include "win/strings.h"

namespace abuse {
namespace {

using namespace std::string_view_literals;

// What stays well-formed inside an attribute.
constexpr std::wstring_view kValues[] = {
    L"",
    L" ",
    L"0",
    L"1",
    L"-1",
    L"7",
    L"2147483647",
    L"-2147483648",
    L"99999999999999999999",
    L"0x7F",
    L"1.2.3.4.5",
    L"....",
    L";;;",
    L"|",
    L"||||",
    L"%s%n%d",
    L"%PATH%",
    L"[.]",
    L"[.]a[/.]",
    L"[/.]",
    L"..\\..\\",
    L"\\",
    L"C:",
    L"NUL",
    L"*",
    L"AutoFind",
    L"ZIPTOOL",
    L"VirusScan",
    L"&#9;&#10;&#13;",
    L"&#1;",
    L"&#xFFFE;",
    L"&#xD800;",
    L"&#0;",
    L"&amp;&lt;&quot;",
    L"'",
    L"]]&gt;",
    L"重行长乐",
    L"\U00020000",
    L"\u202E",
    L"\x7F\x85\u2028",
};

// What does not.
constexpr std::wstring_view kTokens[] = {
    L"\"",
    L"<",
    L">",
    L"/>",
    L"&",
    L"=",
    L"/",
    L"\\\"",
    L"\0"sv,
    L"\t",
    L"\r\n",
    L"\x01",
    L"\xD800",
    L"\xDC00",
    L"\xFEFF",
    L"\xFFFF",
    L"<!--",
    L"<![CDATA[",
    L"<?x?>",
    L"<a>",
    L"</a>",
    L"<Tool/>",
    L"<Group/>",
    L"&x;",
    L"<!DOCTYPE a [<!ENTITY x \"&x;&x;\">]>",
    L" /execarg=",
    L" /funname=",
    L" /rmtool=",
    L" /g=",
    L" /update=1",
    L" /searchtool=1",
    L"IiAvdXBkYXRlaWQ9eCAi",
};

constexpr size_t kLongestPiece = 24;
constexpr std::array<size_t, 5> kRepeats{2, 50, 130, 260, 1000};

template <class Text>
Text Repeated(const Text& piece, size_t times) {
    Text text;
    while (times-- > 0) {
        text += piece;
    }
    return text;
}

template <class Text>
void EditBlindly(Text& text, Random& random) {
    using Unit = typename Text::value_type;
    const size_t at = random.Below(text.size() + 1);
    const size_t length = 1 + random.Below(kLongestPiece);
    switch (random.Below(6)) {
    case 0:
        text.erase(at, length);
        break;
    case 1:
        text.resize(at);
        break;
    case 2:
        text.insert(random.Below(text.size() + 1), text.substr(at, length * length));
        break;
    case 3:
        text.insert(at, Repeated(text.substr(at, length % 4 + 1), random.Pick(kRepeats)));
        break;
    case 4:
        text.replace(at, length, length, static_cast<Unit>(random.OneIn(2) ? 0 : -1));
        break;
    default:
        text.replace(at, 1, 1, static_cast<Unit>(random.Below(0x10000)));
        break;
    }
}

// The value follows an equals sign, and ends at its closing quote or else at a blank.
void ReplaceValue(std::wstring& text, Random& random) {
    const size_t equals = text.find(L'=', random.Below(text.size()));
    if (equals == text.npos) {
        return;
    }
    const bool quoted = text[equals + 1] == L'"';
    const size_t start = equals + (quoted ? 2 : 1);
    std::wstring value(random.Pick(kValues));
    if (random.OneIn(6)) {
        value = Repeated(value, random.Pick(kRepeats));
    }
    const size_t length = text.find(quoted ? L'"' : L' ', start) - start;
    text.replace(start, random.OneIn(4) ? 0 : length, value);
}

}  // namespace

std::wstring MutateText(std::wstring text, Random& random) {
    do {
        if (!random.OneIn(3)) {
            ReplaceValue(text, random);
        } else if (random.OneIn(2)) {
            const size_t at = random.Below(text.size() + 1);
            text.insert(at, random.Pick(kTokens));
        } else {
            EditBlindly(text, random);
        }
    } while (random.OneIn(2));
    return text;
}

std::string MutateBytes(std::string bytes, Random& random) {
    do {
        EditBlindly(bytes, random);
    } while (random.OneIn(3));
    return bytes;
}

std::string MutateFile(const std::string& file, Random& random) {
    const std::wstring text = MutateText(win::Widen(file), random);
    std::string bytes = win::Narrow(text);
    if (random.OneIn(8)) {
        const std::wstring wide = L"\xFEFF" + win::ReplaceAll(text, L"utf-8", L"utf-16");
        bytes = BytesOf(wide);
    } else if (random.OneIn(8)) {
        constexpr UINT kSimplifiedChinese = 936;
        bytes = win::Narrow(win::ReplaceAll(text, L"utf-8", L"gb2312"), kSimplifiedChinese);
    }
    return random.OneIn(8) ? MutateBytes(std::move(bytes), random) : bytes;
}

}  // namespace abuse
