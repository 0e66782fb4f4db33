#include "toviui/element_text.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "toviui/element_geometry.h"
#include "toviui/element_look.h"
#include "toviui/element_tree.h"
#include "win/handle.h"
#include "win/immortal.h"

namespace kitbay {
namespace {

bool ShowsText(ToviControlType type) {
    return type == ToviControlType::Text || type == ToviControlType::Button ||
           type == ToviControlType::Element7 || type == ToviControlType::Element8;
}

int MeasureTextWidth(std::wstring_view text, HFONT font) {
    const win::WindowDc screen;
    const win::Selection selection(screen.Get(), font);
    SIZE size{};
    ::GetTextExtentPoint32W(screen.Get(), text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// What a font is, which gives its widths. Its handle would not do: a font of another theme or
// scale may be given the handle of one that was deleted.
std::optional<LOGFONTW> DescribeFont(HFONT font) {
    LOGFONTW description{};
    if (::GetObjectW(font, sizeof description, &description) != sizeof description) {
        return std::nullopt;
    }
    // What follows the face's end is whatever its creator left there.
    const size_t faceEnd = ::wcsnlen(description.lfFaceName, LF_FACESIZE);
    std::fill(description.lfFaceName + faceEnd, std::end(description.lfFaceName), L'\0');
    return description;
}

// The widths that the screen gave for texts in the fonts that were asked about. A tile's
// percentage is told again and again, and each measuring takes the screen's device context.
class KnownWidths {
public:
    int Of(std::wstring_view text, HFONT font) {
        const auto description = DescribeFont(font);
        if (!description) {
            return MeasureTextWidth(text, font);
        }
        Widths& widths = In(*description);
        if (const auto known = widths.find(text); known != widths.end()) {
            return known->second;
        }
        if (widths.size() >= kMostTexts) {
            widths.clear();
        }
        return widths.emplace(text, MeasureTextWidth(text, font)).first->second;
    }

private:
    using Widths = std::map<std::wstring, int, std::less<>>;

    struct FontWidths {
        LOGFONTW description;
        Widths widths;
    };

    // Enough for every percentage, and for the names of a screen of tiles.
    static constexpr size_t kMostTexts = 256;
    // The tiles' few fonts, also after a change of theme or scale.
    static constexpr size_t kMostFonts = 16;

    Widths& In(const LOGFONTW& description) {
        const auto found = std::ranges::find_if(fonts_, [&](const FontWidths& font) {
            return std::memcmp(&font.description, &description, sizeof description) == 0;
        });
        if (found != fonts_.end()) {
            return found->widths;
        }
        if (fonts_.size() >= kMostFonts) {
            fonts_.clear();
        }
        return fonts_.emplace_back(FontWidths{description, {}}).widths;
    }

    std::vector<FontWidths> fonts_;
};

}  // namespace

std::wstring GetElementText(ElementRef element) {
    win::Bstr text;
    if (element) {
        element->GetText(text.Put());
    }
    return text.ToString();
}

bool SetElementTextByType(ElementRef element, std::wstring_view text) {
    if (!element || !ShowsText(element->GetControlType())) {
        return false;
    }
    element->SetText(win::Bstr(text).Get());
    RedrawElement(element);
    return true;
}

bool SetChildTextById(ElementRef parent, AnyElementId id, std::wstring_view text) {
    return SetElementTextByType(FindChildElement(parent, id), text);
}

void PlaceTextElement(ElementRef element, std::wstring_view text, const RECT& room) {
    SetElementRect(element, room);
    SetElementIntProperty(element, ToviProperty::FitToText, TRUE);
    SetElementTextByType(element, text);
}

void SetSizeToText(ElementRef text, bool on) {
    if (const auto target = win::Query<IToviText>(text)) {
        target->SetSizeToText(on);
    }
}

void ModifyTextOptions(ElementRef text, DWORD add, DWORD remove) {
    if (const auto target = win::Query<IToviText>(text)) {
        target->ModifyOptions(add, remove);
    }
}

void SetTextIcon(ElementRef text, win::ComRef<IToviPicture> icon, int distance) {
    if (const auto target = win::Query<IToviText>(text)) {
        target->SetIcon(icon.Get(), distance);
    }
}

bool MeasureTextFits(std::wstring_view text, int maxWidth, HFONT font) {
    static win::Immortal<KnownWidths> widths;
    return maxWidth >= 0 && widths->Of(text, font) <= maxWidth;
}

bool TextFitsElement(int maxWidth, std::wstring_view text, ElementRef element) {
    const HFONT font = element ? element->GetFont() : nullptr;
    return font && MeasureTextFits(text, maxWidth, font);
}

bool IsRichText(std::wstring_view text) {
    const size_t closing = text.find(L"[/.]");
    return closing != text.npos && text.find(L"[.]") < closing;
}

}  // namespace kitbay
