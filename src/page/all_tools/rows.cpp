#include "page/all_tools/rows.h"

#include "core/module_state.h"
#include "toviui/elements.h"
#include "toviui/layout.h"

namespace kitbay {
namespace {

constexpr wchar_t kRowLayout[] = LR"(Kitbay\Xml\ToolsContainer.xml)";
constexpr int kSpacerImageWidth = 689;

}  // namespace

ComPtr<IToviContainer> AddRow(ElementRef parent) {
    return LoadLayoutUnder(Locator().ResolveThemePath(kRowLayout), parent);
}

void AddSpacerRow(ElementRef parent, int height, int indent) {
    const auto row = AddRow(parent);
    const auto image = CreateImageElement();
    SetElementRect(image, win::RectAt(0, 0, kSpacerImageWidth, height), ToviRectMode::DesignPixels);
    AppendChild(row, image);
    SetElementIntProperty(row, ToviProperty::Indent, indent);
    SetElementHeight(row, ScaleForDpi(height));
}

void SetElementHeight(ElementRef element, int height) {
    SetElementRect(element, win::WithHeight(GetElementRect(element), height));
}

void FitToChildren(ElementRef stack, int extra) {
    int height = extra;
    for (const auto& child : GetChildren(stack)) {
        height += GetElementHeight(child);
    }
    SetElementHeight(stack, height);
}

}  // namespace kitbay
