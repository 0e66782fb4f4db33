// Looking at the elements of any window of this process. A null element has and shows nothing.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <tovi/element.h>

#include "win/com.h"

namespace test {

using Element = win::ComPtr<IToviElement>;
using ElementRef = win::ComRef<IToviElement>;

// Empty when the window shows no page.
Element RootOf(HWND window);
// This thread's visible top-level windows, the topmost first.
std::vector<HWND> VisibleWindows();
// The root of the topmost visible window whose page has an element of this id.
Element FindWindowRoot(WORD id);

// These search at any depth, in document order. Hidden elements count unless the name says not.
std::vector<Element> FindAll(ElementRef root, const std::function<bool(ElementRef)>& matches);
std::vector<Element> FindAllById(ElementRef root, WORD id);
Element FindById(ElementRef root, WORD id);
Element FindShownText(ElementRef root, std::wstring_view text);
// Of texts and buttons; none is empty.
std::vector<std::wstring> ShownTexts(ElementRef root);

Element ParentOf(ElementRef element);
std::vector<Element> ChildrenOf(ElementRef element);
HWND WindowOf(ElementRef element);

// Without the marks of rich text. For an image, its file.
std::wstring TextOf(ElementRef element);
// In the client area of its window, after any layout that is due.
RECT RectOf(ElementRef element);
// The element and all its ancestors are visible, though it may be clipped or scrolled away.
bool IsShown(ElementRef element);
// It is shown, and no ancestor clips its centre.
bool IsInView(ElementRef element);

}  // namespace test
