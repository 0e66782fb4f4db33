/*
 * Builds the content of a named style from its base, its own definition and the overrides set by
 * callers. Resolve keeps the result and builds it again once the theme's revision differs from the
 * one it was built at. Override touches the theme after each change, because styles based on this
 * one hold copies of its content.
 */
#include "style.h"

#include "attributes.h"
#include "display.h"
#include "markup_values.h"
#include "theme.h"
#include "win/scope.h"

namespace tovi {
namespace {

// Private to this file. A style that answers to it is one of ours, which lets From cast the
// pointer back.
constexpr IID kOwnStyleIid{
    0x5B0E7A41, 0x92C3, 0x4F6D, {0x8A, 0x17, 0x3C, 0x55, 0xE0, 0x9B, 0x71, 0xF0}};
constexpr int kPointsPerInch = 72;

Argb FromColorRef(COLORREF color) {
    // A COLORREF has red in its lowest byte and no alpha: 0x000080FF becomes the opaque
    // 0xFFFF8000.
    return 0xFF000000 | GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
}

// The interfaces of the types other than text add no methods, so one table serves them all.
IID InterfaceOf(ToviControlType type) {
    switch (type) {
    case ToviControlType::Button:
        return __uuidof(IToviButtonStyle);
    case ToviControlType::Image:
        return __uuidof(IToviImageStyle);
    case ToviControlType::Element7:
        return __uuidof(IToviElement7Style);
    case ToviControlType::Container:
        return __uuidof(IToviContainerStyle);
    case ToviControlType::Text:
        return __uuidof(IToviTextStyle);
    default:
        return __uuidof(IToviStyle);
    }
}

}  // namespace

// The reference taken here is released on return, so the result is borrowed and does not keep the
// style alive.
Style* Style::From(IToviStyle* style) {
    ComPtr<IToviTextStyle> own;
    if (style) {
        style->QueryInterface(kOwnStyleIid, reinterpret_cast<void**>(own.GetAddressOf()));
    }
    return static_cast<Style*>(own.Get());
}

void* Style::FindInterface(REFIID iid) {
    const bool known =
        iid == __uuidof(IToviStyle) || iid == kOwnStyleIid || iid == InterfaceOf(type_);
    // From casts back from exactly this base, so the pointer handed out has to stay an
    // IToviTextStyle.
    return known ? static_cast<IToviTextStyle*>(this) : nullptr;
}

std::shared_ptr<const Style::Content> Style::Resolve() {
    if (revision_ != Theme::Instance().Revision()) {
        // A chain of bases that leads back here finds the flag still set. Without it the recursion
        // would not end.
        if (resolving_) {
            Reject(L"style, which needs itself:", name_);
        }
        const win::ScopedValue resolving(resolving_, true);
        Content content = ReadDefinition();
        // Overrides go behind the definition's changes, so that they have the last word when
        // applied in order.
        for (const auto& [setting, change] : overrides_) {
            content.changes.push_back(change);
        }
        // A new object is made instead of changing the old one, which earlier callers may still
        // hold. A throw before this point leaves both content and revision as they were.
        content_ = std::make_shared<const Content>(std::move(content));
        revision_ = Theme::Instance().Revision();
    }
    return content_;
}

Style::Content Style::ReadDefinition() const {
    const auto [file, node] = Theme::Instance().FindDefinition(type_, name_);
    Content content;
    if (!node) {
        return content;
    }
    if (const std::wstring* base = node->Find(L"base")) {
        // Copies the base with its overrides and children, and this style's own changes and
        // children follow behind.
        content = *Theme::Instance().RequireStyle(type_, *base).Resolve();
    }
    for (LookChange& change : ParseAttributes(*node, *file, {L"type", L"name", L"base"})) {
        content.changes.push_back(std::move(change));
    }
    for (const XmlNode& child : node->children) {
        content.children.push_back(Blueprint::Read(child, *file));
    }
    return content;
}

void Style::Override(Setting setting, LookChange change) {
    // One change is kept for each setting, so a second text colour replaces the first. Resolve
    // adds them in the order of the enum, not of the calls.
    overrides_[setting] = std::move(change);
    Theme::Instance().Touch();
}

STDMETHODIMP Style::GetName(BSTR* name) {
    return AnswerText(name, name_);
}

STDMETHODIMP Style::SetTextColor(COLORREF color) {
    return Guarded([&] {
        Override(Setting::Color, [=](Look& look) { look.color.Set(0, FromColorRef(color)); });
    });
}

STDMETHODIMP Style::SetColorPair(COLORREF, DWORD strength) {
    return strength == 0 ? S_OK : E_NOTIMPL;
}

STDMETHODIMP Style::SetStateColors(COLORREF hover, COLORREF disabled, COLORREF pressed) {
    return Guarded([&] {
        Override(Setting::StateColors, [=](Look& look) {
            look.color.Set(kStateHover, FromColorRef(hover));
            look.color.Set(kStateDisabled, FromColorRef(disabled));
            look.color.Set(kStatePressed, FromColorRef(pressed));
        });
    });
}

STDMETHODIMP Style::SetFont(BSTR faces, int points, BOOL bold, BOOL italic, BOOL underline) {
    return Guarded([&] {
        // 9 points are 12 pixels at 96 DPI, before scaling to the screen. The faces are copied
        // because the stored change outlives the caller's string.
        const FontRequest font{std::wstring(win::BstrView(faces)),
                               Scale(::MulDiv(points, USER_DEFAULT_SCREEN_DPI, kPointsPerInch)),
                               bold != FALSE, italic != FALSE, underline != FALSE};
        Override(Setting::Font, [=](Look& look) { look.font = font; });
    });
}

}  // namespace tovi
