#include "toviui/element_tree.h"

namespace kitbay {

WORD GetElementId(ElementRef element) {
    return element ? element->GetId() : 0;
}

void SetElementId(ElementRef element, AnyElementId id) {
    if (element) {
        element->SetId(id.value);
    }
}

LPARAM GetElementData(ElementRef element) {
    return element ? element->GetData() : 0;
}

void SetElementData(ElementRef element, LPARAM data) {
    if (element) {
        element->SetData(data);
    }
}

ComPtr<IToviElement> GetParentElement(ElementRef element) {
    ComPtr<IToviElement> parent;
    if (element) {
        element->GetParent(parent.GetAddressOf());
    }
    return parent;
}

int GetElementIndex(ElementRef element) {
    return element ? element->GetIndex() : -1;
}

int GetChildCount(ElementRef container) {
    const auto holder = win::Query<IToviContainer>(container);
    return holder ? holder->GetChildCount() : 0;
}

ComPtr<IToviElement> GetChildAt(ElementRef container, int position) {
    ComPtr<IToviElement> child;
    // To the engine, -1 means the end.
    if (const auto holder = win::Query<IToviContainer>(container); holder && position >= 0) {
        holder->GetChild(win::Variant(position), child.GetAddressOf());
    }
    return child;
}

std::vector<ComPtr<IToviElement>> GetChildren(ElementRef container) {
    std::vector<ComPtr<IToviElement>> children;
    const int count = GetChildCount(container);
    for (int position = 0; position < count; ++position) {
        children.push_back(GetChildAt(container, position));
    }
    return children;
}

void AppendChild(ElementRef container, ElementRef child) {
    constexpr int kAtEnd = -1;
    InsertChild(container, child, kAtEnd);
}

void InsertChild(ElementRef container, ElementRef child, int position) {
    if (const auto holder = win::Query<IToviContainer>(container); holder && child) {
        holder->InsertChild(child.Get(), position);
    }
}

void MoveChild(ElementRef container, int from, int to) {
    if (const auto holder = win::Query<IToviContainer>(container)) {
        holder->MoveChild(from, to);
    }
}

void RemoveFromParent(ElementRef element) {
    if (const auto holder = win::Query<IToviContainer>(GetParentElement(element))) {
        holder->RemoveChild(element.Get());
    }
}

void RemoveAllChildren(ElementRef container) {
    if (const auto holder = win::Query<IToviContainer>(container)) {
        holder->RemoveAllChildren();
    }
}

ComPtr<IToviElement> GetSelectedItem(ElementRef list) {
    ComPtr<IToviElement> item;
    if (const auto holder = win::Query<IToviList>(list)) {
        holder->GetSelectedItem(item.GetAddressOf());
    }
    return item;
}

void SelectItem(ElementRef list, ElementRef item) {
    if (const auto holder = win::Query<IToviList>(list); holder && item) {
        holder->SelectItem(item.Get());
    }
}

ComPtr<IToviWindow> GetOwnerWindow(ElementRef element) {
    ComPtr<IToviWindow> window;
    if (element) {
        element->GetOwnerWindow(window.GetAddressOf());
    }
    return window;
}

HWND GetElementWindow(ElementRef element) {
    const auto window = GetOwnerWindow(element);
    return window ? window->GetHandle() : nullptr;
}

void RefreshOwnerWindow(ElementRef element) {
    if (const auto window = GetOwnerWindow(element)) {
        window->Invalidate(nullptr);
        window->Update();
    }
}

}  // namespace kitbay
