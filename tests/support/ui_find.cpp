/*
 * Finds and inspects elements by walking the engine's tree. The searches all come down to FindAll,
 * which goes through ChildrenOf, while IsShown and IsInView climb the other way through ParentOf.
 * Windows are looked up for the calling thread only, so this belongs on the thread that owns them.
 */
#include "support/ui_find.h"

#include <tovi/engine.h>

#include "win/library.h"
#include "win/rect.h"

namespace test {
namespace {

bool ShowsText(ElementRef element) {
    const ToviControlType type = element->GetControlType();
    return (type == ToviControlType::Text || type == ToviControlType::Button) && IsShown(element);
}

Element FirstOf(const std::vector<Element>& elements) {
    return elements.empty() ? nullptr : elements.front();
}

}  // namespace

Element RootOf(HWND window) {
    Element root;
    if (const auto getRoot =
            win::FindExport<tovi::GetWindowRootProc>(tovi::kLibraryName, "GetWindowRoot")) {
        getRoot(window, root.GetAddressOf());
    }
    return root;
}

std::vector<HWND> VisibleWindows() {
    std::vector<HWND> windows;
    for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId() &&
            ::IsWindowVisible(window)) {
            windows.push_back(window);
        }
    }
    return windows;
}

// The root itself is not searched, so an id that only the root bears is not found.
Element FindWindowRoot(WORD id) {
    for (const HWND window : VisibleWindows()) {
        if (const Element root = RootOf(window); FindById(root, id)) {
            return root;
        }
    }
    return nullptr;
}

// Tests each child before what lies below it, which gives document order. `root` itself is never
// passed to `matches`.
std::vector<Element> FindAll(ElementRef root, const std::function<bool(ElementRef)>& matches) {
    std::vector<Element> found;
    for (const Element& child : ChildrenOf(root)) {
        if (matches(child)) {
            found.push_back(child);
        }
        const std::vector<Element> below = FindAll(child, matches);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

std::vector<Element> FindAllById(ElementRef root, WORD id) {
    return FindAll(root, [id](ElementRef element) { return element->GetId() == id; });
}

// Where several elements share the id, the first in document order wins.
Element FindById(ElementRef root, WORD id) {
    return FirstOf(FindAllById(root, id));
}

// The whole text must be equal, once TextOf has taken out the marks.
Element FindShownText(ElementRef root, std::wstring_view text) {
    return FirstOf(FindAll(root, [text](ElementRef element) {
        return ShowsText(element) && TextOf(element) == text;
    }));
}

std::vector<std::wstring> ShownTexts(ElementRef root) {
    std::vector<std::wstring> texts;
    for (const Element& element : FindAll(root, ShowsText)) {
        if (std::wstring text = TextOf(element); !text.empty()) {
            texts.push_back(std::move(text));
        }
    }
    return texts;
}

Element ParentOf(ElementRef element) {
    Element parent;
    if (element) {
        element->GetParent(parent.GetAddressOf());
    }
    return parent;
}

std::vector<Element> ChildrenOf(ElementRef element) {
    const auto container = win::Query<IToviContainer>(element);
    // An element that is no container has no children, and the loop below then never touches the
    // null `container`.
    std::vector<Element> children(container ? container->GetChildCount() : 0);
    int position = 0;
    for (Element& child : children) {
        container->GetChild(win::Variant(position++), child.GetAddressOf());
    }
    return children;
}

HWND WindowOf(ElementRef element) {
    win::ComPtr<IToviWindow> window;
    if (element) {
        element->GetOwnerWindow(window.GetAddressOf());
    }
    return window ? window->GetHandle() : nullptr;
}

// Cuts out each opening mark with its closing one and all between them: L"ab[.]x[/.]cd" has them
// at 2 and 6, loses eight characters and becomes L"abcd". An opening mark that is never closed
// stays in the text.
std::wstring TextOf(ElementRef element) {
    constexpr std::wstring_view kOpening = L"[.]";
    constexpr std::wstring_view kClosing = L"[/.]";
    win::Bstr stored;
    if (element) {
        element->GetText(stored.Put());
    }
    std::wstring text = stored.ToString();
    for (;;) {
        const size_t opening = text.find(kOpening);
        // With no opening mark left, the search starts at npos and finds nothing, which ends the
        // loop.
        const size_t closing = text.find(kClosing, opening);
        if (closing == text.npos) {
            return text;
        }
        text.erase(opening, closing + kClosing.size() - opening);
    }
}

RECT RectOf(ElementRef element) {
    // The engine lays out before it paints.
    if (const HWND window = WindowOf(element)) {
        ::UpdateWindow(window);
    }
    RECT rect{};
    if (element) {
        element->GetRect(&rect);
    }
    return rect;
}

bool IsShown(ElementRef element) {
    if (!element || !(element->GetStyleBits() & tovi::kStyleVisible)) {
        return false;
    }
    const Element parent = ParentOf(element);
    // The topmost element has no parent to ask, so it counts as shown only when it belongs to a
    // window. A tree that is not attached to one is thus hidden.
    return parent ? IsShown(parent) : WindowOf(element) != nullptr;
}

bool IsInView(ElementRef element) {
    const POINT centre = win::Center(RectOf(element));
    // Starts with the element itself and compares one point with every rectangle on the way up.
    // With a centre at y = 520, an element in a page that ends at 508 is out of view even though
    // its upper edge may still show.
    for (Element around = element.Get(); around; around = ParentOf(around)) {
        if (!win::Contains(RectOf(around), centre)) {
            return false;
        }
    }
    return IsShown(element);
}

}  // namespace test
