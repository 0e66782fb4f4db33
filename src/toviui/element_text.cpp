#include "toviui/element_text.h"

#include "toviui/element_geometry.h"
#include "toviui/element_look.h"
#include "toviui/element_tree.h"
#include "win/handle.h"

namespace kitbay {
namespace {

bool ShowsText(ToviControlType type) {
    return type == ToviControlType::Text || type == ToviControlType::Button ||
           type == ToviControlType::Element7 || type == ToviControlType::Element8;
}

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
    if (maxWidth < 0) {
        return false;
    }
    const win::WindowDc screen;
    const win::Selection selection(screen.Get(), font);
    SIZE size{};
    ::GetTextExtentPoint32W(screen.Get(), text.data(), static_cast<int>(text.size()), &size);
    return size.cx <= maxWidth;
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
