#include "toviui/element_factory.h"

#include "core/module_state.h"
#include "toviui/element_geometry.h"
#include "toviui/element_style.h"

namespace kitbay {
namespace {

template <class T>
ComPtr<T> CreateHostElement(REFCLSID clsid, std::wstring_view styleName) {
    ComPtr<T> element;
    if (const auto host = ModuleState::Instance().Host()) {
        host->CreateElement(clsid, __uuidof(T), win::Bstr(styleName).Get(),
                            reinterpret_cast<void**>(element.GetAddressOf()));
    }
    return element;
}

template <class T>
ComPtr<T> CloneElement(REFCLSID clsid, ElementRef model) {
    if (!model) {
        return nullptr;
    }
    win::Bstr styleName;
    if (const auto style = GetElementStyle(model)) {
        style->GetName(styleName.Put());
    }
    auto clone = CreateHostElement<T>(clsid, styleName.ToString());
    SetElementRect(clone, GetElementRect(model), ToviRectMode::Quiet);
    return clone;
}

}  // namespace

ComPtr<IToviContainer> CreateContainerElement(std::wstring_view styleName) {
    return CreateHostElement<IToviContainer>(tovi::kContainerClass, styleName);
}

ComPtr<IToviImage> CreateImageElement(std::wstring_view styleName) {
    return CreateHostElement<IToviImage>(tovi::kImageClass, styleName);
}

ComPtr<IToviContainer> CloneContainerElement(ElementRef model) {
    return CloneElement<IToviContainer>(tovi::kContainerClass, model);
}

ComPtr<IToviText> CloneTextElement(ElementRef model) {
    return CloneElement<IToviText>(tovi::kTextClass, model);
}

ComPtr<IToviImage> CloneImageElement(ElementRef model) {
    return CloneElement<IToviImage>(tovi::kImageClass, model);
}

}  // namespace kitbay
