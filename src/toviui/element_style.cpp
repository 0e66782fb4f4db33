#include "toviui/element_style.h"

#include "core/module_state.h"
#include "toviui/element_geometry.h"
#include "toviui/element_tree.h"
#include "win/immortal.h"

namespace kitbay {
namespace {

constexpr COLORREF kHoverGreen = 0x6ED91A;
constexpr COLORREF kClickGreen = 0x61C724;
constexpr COLORREF kShortcutGray = 0x808080;
constexpr COLORREF kHaloWhite = 0xFFFFFF;
constexpr wchar_t kFontFaces[] = L"微软雅黑,宋体";
constexpr int kFontPoints = 9;

ComPtr<IToviStyleManager> StyleManagerOf(win::ComRef<IToviHost> host) {
    ComPtr<IUnknown> resources;
    if (host) {
        host->GetResources(resources.GetAddressOf());
    }
    return win::Query<IToviStyleManager>(resources);
}

bool TakesNamedStyles(ToviControlType type) {
    return type == ToviControlType::Button || type == ToviControlType::Image ||
           type == ToviControlType::Element7 || type == ToviControlType::Container ||
           type == ToviControlType::Text;
}

ComPtr<IToviTextStyle> DefineTextStyle(std::wstring_view name, COLORREF resting, COLORREF active) {
    auto style = FindTextStyle(name);
    if (style) {
        style->SetTextColor(resting);
        style->SetColorPair(kHaloWhite, 0);
        style->SetStateColors(active, resting, active);
        style->SetFont(win::Bstr(kFontFaces).Get(), kFontPoints, FALSE, FALSE, FALSE);
    }
    return style;
}

EntryItemTextStyles& KeptEntryItemTextStyles() {
    static win::Immortal<EntryItemTextStyles> styles;
    return *styles;
}

}  // namespace

ComPtr<IToviStyle> GetElementStyle(ElementRef element) {
    ComPtr<IToviStyle> style;
    if (element) {
        element->GetStyle(style.GetAddressOf());
    }
    return style;
}

void SetElementStyle(ElementRef element, win::ComRef<IToviStyle> style) {
    if (element && style) {
        element->SetStyle(style.Get());
        RedrawElement(element);
    }
}

bool ApplyStyleByControlType(win::ComRef<IToviHost> host, ElementRef element,
                             std::wstring_view styleName) {
    const auto styles = StyleManagerOf(host);
    if (!styles || !element || !TakesNamedStyles(element->GetControlType())) {
        return false;
    }
    ComPtr<IToviStyle> style;
    styles->FindStyle(element->GetControlType(), win::Bstr(styleName).Get(), style.GetAddressOf());
    SetElementStyle(element, style);
    return style.Get() != nullptr;
}

bool ApplyChildStyle(win::ComRef<IToviHost> host, ElementRef parent, AnyElementId id,
                     std::wstring_view styleName) {
    return ApplyStyleByControlType(host, FindChildElement(parent, id), styleName);
}

void ApplyTextStyle(ElementRef text, std::wstring_view styleName) {
    ApplyStyleByControlType(ModuleState::Instance().Host(), win::Query<IToviText>(text), styleName);
}

ComPtr<IToviTextStyle> FindTextStyle(std::wstring_view styleName) {
    ComPtr<IToviTextStyle> style;
    if (const auto styles = StyleManagerOf(ModuleState::Instance().Host())) {
        styles->CreateOrFindStyle(__uuidof(IToviTextStyle), ToviControlType::Text,
                                  win::Bstr(styleName).Get(),
                                  reinterpret_cast<void**>(style.GetAddressOf()));
    }
    return style;
}

ComPtr<IToviTextStyle> CreateTextStyle(COLORREF color, std::wstring_view styleName) {
    return DefineTextStyle(styleName, color, color);
}

ComPtr<IToviTextStyle> CreateShortcutTextStyle() {
    return DefineTextStyle(L"startup_kitbay_shortcut_text", kShortcutGray, kHoverGreen);
}

void InitEntryItemTextStyles() {
    KeptEntryItemTextStyles() = {.hover = CreateTextStyle(kHoverGreen, L"entry_item_hover_theme"),
                                 .click = CreateTextStyle(kClickGreen, L"entry_item_click_theme"),
                                 .shortcut = CreateShortcutTextStyle()};
}

const EntryItemTextStyles& GetEntryItemTextStyles() {
    return KeptEntryItemTextStyles();
}

}  // namespace kitbay
