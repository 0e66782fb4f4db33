// Finding elements, and changing which element holds which.
#pragma once

#include <vector>

#include "toviui/element_ref.h"

namespace kitbay {

enum class Depth { DirectChildren, Any };

template <class T = IToviElement>
ComPtr<T> FindChildElementEx(ElementRef parent, AnyElementId id, Depth depth) {
    ComPtr<IToviElement> child;
    if (parent) {
        parent->FindChild(id.value, depth == Depth::Any, child.GetAddressOf());
    }
    return win::Query<T>(child);
}

// At any depth. An element that lacks the interface counts as missing.
template <class T = IToviElement>
ComPtr<T> FindChildElement(ElementRef parent, AnyElementId id) {
    return FindChildElementEx<T>(parent, id, Depth::Any);
}

WORD GetElementId(ElementRef element);
void SetElementId(ElementRef element, AnyElementId id);

LPARAM GetElementData(ElementRef element);
void SetElementData(ElementRef element, LPARAM data);

ComPtr<IToviElement> GetParentElement(ElementRef element);
// The position among the siblings; -1 without a parent.
int GetElementIndex(ElementRef element);

int GetChildCount(ElementRef container);
ComPtr<IToviElement> GetChildAt(ElementRef container, int position);
std::vector<ComPtr<IToviElement>> GetChildren(ElementRef container);

// None of these lays the container out again. A child that has a parent leaves it.
void AppendChild(ElementRef container, ElementRef child);
void InsertChild(ElementRef container, ElementRef child, int position);
void MoveChild(ElementRef container, int from, int to);
void RemoveFromParent(ElementRef element);
void RemoveAllChildren(ElementRef container);

ComPtr<IToviElement> GetSelectedItem(ElementRef list);
// The list sends both of its notices, also for the item that is already selected.
void SelectItem(ElementRef list, ElementRef item);

ComPtr<IToviWindow> GetOwnerWindow(ElementRef element);
HWND GetElementWindow(ElementRef element);
// Paints the whole window at once.
void RefreshOwnerWindow(ElementRef element);

}  // namespace kitbay
