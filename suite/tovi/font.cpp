#include "font.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "display.h"
#include "markup_values.h"
#include "win/immortal.h"
#include "win/strings.h"

namespace tovi {
namespace {

// Windows knows the face by its Chinese name only where Chinese is the system's language.
constexpr std::wstring_view kUsualFaces = L"微软雅黑,Microsoft YaHei";
constexpr int kUsualSize = 12;
constexpr int kMaxSize = 200;

HDC MeasuringDc() {
    static const HDC dc = ::CreateCompatibleDC(nullptr);
    return dc;
}

int CALLBACK StopAtFirst(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

void ChooseFace(LOGFONTW& font, const std::wstring& faces) {
    const std::wstring candidates = faces + L',' + std::wstring(kUsualFaces);
    for (const std::wstring_view face : Split(candidates, L',')) {
        bool installed = false;
        if (!face.empty() && win::CopyToBuffer(face, font.lfFaceName)) {
            ::EnumFontFamiliesExW(MeasuringDc(), &font, StopAtFirst,
                                  reinterpret_cast<LPARAM>(&installed), 0);
        }
        if (installed) {
            return;
        }
    }
}

std::map<FontRequest, Font>& AllFonts() {
    static win::Immortal<std::map<FontRequest, Font>> fonts;
    return *fonts;
}

}  // namespace

const Font& Font::For(const FontRequest& request) {
    return AllFonts().try_emplace(request, request).first->second;
}

int Font::Count() {
    return static_cast<int>(AllFonts().size());
}

Font::Font(const FontRequest& request) {
    LOGFONTW font{};
    font.lfHeight =
        -(request.pixels > 0 ? std::min(request.pixels, Scale(kMaxSize)) : Scale(kUsualSize));
    font.lfWeight = request.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = request.italic;
    font.lfUnderline = request.underline;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    ChooseFace(font, request.faces);
    handle_.reset(::CreateFontIndirectW(&font));

    ::SelectObject(MeasuringDc(), Handle());
    ::GetTextMetricsW(MeasuringDc(), &metrics_);
}

std::vector<int> Font::Advances(std::wstring_view text) const {
    std::vector<int> widths(text.size());
    SIZE whole{};
    ::SelectObject(MeasuringDc(), Handle());
    ::GetTextExtentExPointW(MeasuringDc(), text.data(), static_cast<int>(text.size()), 0, nullptr,
                            widths.data(), &whole);
    std::adjacent_difference(widths.begin(), widths.end(), widths.begin());
    return widths;
}

}  // namespace tovi
