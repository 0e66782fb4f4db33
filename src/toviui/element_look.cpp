#include "toviui/element_look.h"

#include "toviui/element_geometry.h"
#include "toviui/element_tree.h"

namespace kitbay {
namespace {

void ApplyCursor(ElementRef element, ElementCursor cursor) {
    if (cursor == ElementCursor::Hand) {
        SetHandCursor(element);
    }
}

}  // namespace

void ShowElement(ElementRef element) {
    ModifyElementStyle(element, tovi::kStyleVisible);
}

void HideElement(ElementRef element) {
    ModifyElementStyle(element, 0, tovi::kStyleVisible);
}

void SetElementVisible(ElementRef element, bool visible) {
    visible ? ShowElement(element) : HideElement(element);
}

void SetElementVisibleRedraw(ElementRef element, bool visible) {
    SetElementVisible(element, visible);
    RedrawElement(element);
}

void ShowChildById(ElementRef parent, AnyElementId id, bool visible) {
    SetElementVisibleRedraw(FindChildElement(parent, id), visible);
}

bool IsElementVisible(ElementRef element) {
    return HasStyleBits(element, tovi::kStyleVisible);
}

bool IsElementTreeVisible(ElementRef element) {
    return !element ||
           (IsElementVisible(element) && IsElementTreeVisible(GetParentElement(element)));
}

bool HasStyleBits(ElementRef element, DWORD bits) {
    return element && (element->GetStyleBits() & bits) == bits;
}

void ModifyElementStyle(ElementRef element, DWORD add, DWORD remove) {
    if (element) {
        element->ModifyStyle(add, remove);
    }
}

void ModifyElementFormat(ElementRef element, DWORD add, DWORD remove) {
    if (element) {
        element->ModifyFormat(add, remove);
    }
}

void ModifyElementState(ElementRef element, DWORD entered, DWORD left) {
    if (element) {
        element->ModifyState(entered, left, TRUE);
    }
}

void SetElementIntProperty(ElementRef element, ToviProperty property, INT_PTR value) {
    if (const auto bag = win::Query<IToviPropertyBag>(element)) {
        bag->SetInt(property, value);
    }
}

void SetHandCursor(ElementRef element) {
    SetElementIntProperty(element, ToviProperty::Cursor,
                          reinterpret_cast<INT_PTR>(::LoadCursorW(nullptr, IDC_HAND)));
}

void SetElementBackground(ElementRef element, win::ComRef<IToviPicture> picture) {
    if (element) {
        element->SetBackground(picture.Get());
    }
}

void SetElementPicture(ElementRef element, win::ComRef<IToviPicture> picture) {
    if (const auto image = win::Query<IToviImage>(element)) {
        image->SetImage(picture.Get());
    } else if (const auto button = win::Query<IToviButton>(element)) {
        button->SetImage(picture.Get());
    }
    RedrawElement(element);
}

void SetImagePath(ElementRef image, std::wstring_view path) {
    if (const auto target = win::Query<IToviImage>(image)) {
        target->SetImagePath(win::Bstr(path).Get());
        RedrawElement(target);
    }
}

void SetChildImageById(ElementRef parent, AnyElementId id, std::wstring_view path,
                       ElementCursor cursor) {
    const auto image = FindChildElement<IToviImage>(parent, id);
    SetImagePath(image, path);
    ApplyCursor(image, cursor);
}

void SetChildButtonImageById(ElementRef parent, AnyElementId id, win::ComRef<IToviPicture> picture,
                             ElementCursor cursor) {
    const auto button = FindChildElement<IToviButton>(parent, id);
    SetElementPicture(button, picture);
    ApplyCursor(button, cursor);
}

void SetProgressValue(ElementRef progress, int percent) {
    if (const auto bar = win::Query<IToviProgress>(progress)) {
        bar->SetValue(percent);
    }
}

void SetElementEffectRecord(ElementRef progress, int lift) {
    SetElementEffectRecord(progress, RECT{4, 4, lift + 4, lift + 4});
}

void SetElementEffectRecord(ElementRef progress, const RECT& barInsets) {
    const auto bag = win::Query<IToviPropertyBag>(progress);
    if (!bag) {
        return;
    }
    const ToviEffectRecord record{.size = sizeof record,
                                  .veilColor = 0xD0404040,
                                  .reserved = {},
                                  .corner = {3, 3},
                                  .barInsets = barInsets};
    bag->SetInt(ToviProperty::EffectEnabled, TRUE);
    bag->WriteData(ToviProperty::Effect, &record, sizeof record);
}

}  // namespace kitbay
