// An element's making, its look and its place in the tree.
#include "element.h"

#include <algorithm>
#include <cstring>
#include <memory_resource>

#include "controls.h"
#include "display.h"
#include "picture.h"
#include "scroller.h"
#include "style.h"
#include "win/immortal.h"
#include "window_page.h"

namespace tovi {
namespace {

std::atomic<int> liveElements = 0;

// What the pool has taken from the heap.
class CountingResource final : public std::pmr::memory_resource {
public:
    size_t Bytes() const { return bytes_; }

private:
    void* do_allocate(size_t size, size_t alignment) override {
        void* const block = std::pmr::new_delete_resource()->allocate(size, alignment);
        // Counted only after the allocation has succeeded, so a throw leaves the total right.
        bytes_ += size;
        return block;
    }
    void do_deallocate(void* block, size_t size, size_t alignment) override {
        std::pmr::new_delete_resource()->deallocate(block, size, alignment);
        bytes_ -= size;
    }
    bool do_is_equal(const memory_resource& other) const noexcept override {
        return this == &other;
    }

    size_t bytes_ = 0;
};

CountingResource& Upstream() {
    static win::Immortal<CountingResource> upstream;
    return *upstream;
}

// This kind of pool takes no lock, so elements must be made and destroyed on one thread.
std::pmr::memory_resource& Pool() {
    static win::Immortal<std::pmr::unsynchronized_pool_resource> pool(&Upstream());
    return *pool;
}

}  // namespace

void* Element::operator new(size_t size) {
    return Pool().allocate(size);
}

// The destructor is virtual, so `size` is that of the complete object, the same that operator new
// was given. The pool needs it to find where the block belongs.
void Element::operator delete(void* block, size_t size) {
    // No heap check sees a pooled block, and a stale pointer must not find a working element.
    std::memset(block, 0xFE, size);
    Pool().deallocate(block, size);
}

// Visible and enabled are stored in opposite senses: an element that is both has kStyleVisible set
// and kStyleDisabled clear.
Element::Element(const Blueprint& blueprint)
    : style_(blueprint.style),
      id_(blueprint.look->id),
      styleBits_((blueprint.look->visible ? kStyleVisible : 0) |
                 (blueprint.look->enabled ? 0 : kStyleDisabled)),
      text_(blueprint.look->text),
      firstStyle_(blueprint.style),
      ownLook_(blueprint.own),
      look_(blueprint.look) {
    ++liveElements;
}

Element::~Element() {
    // Callers may hold children that outlive this element. Their bounds become window coordinates,
    // as in Detach, and this must happen before parent_ is cleared, because the parent's position
    // is part of the sum. parent_ is a plain pointer and would dangle otherwise.
    for (const auto& child : children_) {
        child->bounds_ = child->WindowRect();
        child->parent_ = nullptr;
    }
    if (scroller_) {
        scroller_->Abandon();
    }
    --liveElements;
}

// The order matters. The element gets its bounds first, because their size is the room in which
// its children are placed. The style's children come before its own, which therefore lie above
// them. OnLookChanged is virtual and needs the final size, so it cannot run in the constructor.
ComPtr<Element> Element::Build(const Blueprint& blueprint, SIZE room) {
    ComPtr<Element> element = MakeControl(blueprint.style->Type(), blueprint);
    element->PlaceInParent(room);
    if (blueprint.look->scroll) {
        element->ChangeStyleBits(kStyleVerticalScroll, 0);
    }
    element->BuildStyleChildren();
    for (const Blueprint& child : blueprint.children) {
        element->Adopt(*Build(child, SizeOf(element->bounds_)).Get());
    }
    element->OnLookChanged();
    return element;
}

// The reference from QueryInterface is dropped on return, so the result lives only as long as
// something else holds the object.
Element* Element::From(IUnknown* object) {
    ComPtr<Element> element;
    if (object) {
        object->QueryInterface(kOwnIid, reinterpret_cast<void**>(element.GetAddressOf()));
    }
    return element.Get();
}

int Element::LiveCount() {
    return liveElements;
}

// Freed blocks go back to the pool and not necessarily to the heap, so this need not fall when
// elements die.
size_t Element::PoolBytes() {
    return Upstream().Bytes();
}

ToviControlType Element::Type() const {
    return style_->Type();
}

bool Element::IsContainer() const {
    return Type() == ToviControlType::Container || Type() == ToviControlType::List;
}

// They lie beneath the element's own children, also when the style comes later than those.
void Element::BuildStyleChildren() {
    const auto content = style_->Resolve();
    // Counting up from 0 keeps the style's order in front of what is there: with A present, S and
    // T give S, T, A.
    int position = 0;
    for (const Blueprint& blueprint : content->children) {
        const ComPtr<Element> child = Build(blueprint, SizeOf(bounds_));
        child->madeByStyle_ = true;
        Link(*child.Get(), position++);
    }
}

// Code sets a style to change the look, so it wins over the element's own attributes. The style
// that the element was made with brings back the look that it was made with.
void Element::Restyle(Style& style) {
    const auto content = style.Resolve();
    const bool first = &style == firstStyle_;
    Look look;
    // The second Apply overwrites what the first has set, so the order of the two decides who
    // wins.
    Apply(first ? content->changes : *ownLook_, look);
    Apply(first ? *ownLook_ : content->changes, look);
    look_ = std::make_shared<const Look>(std::move(look));

    // Setting the current style again only renews the look and keeps the style's children.
    if (std::exchange(style_, &style) != &style) {
        // Walks a copy of the list, because Detach erases from children_.
        for (const auto& child : Children(children_)) {
            if (child->madeByStyle_) {
                child->Detach();
            }
        }
        BuildStyleChildren();
    }
    OnLookChanged();
    RequestArrangement();
    Invalidate();
}

// Removal comes first, so a bit named in both ends up set. For example, bits 5 with 2 added and 1
// removed give 6, and `changed` is 3.
void Element::ChangeStyleBits(DWORD add, DWORD remove) {
    const DWORD bits = (styleBits_ & ~remove) | add;
    const DWORD changed = bits ^ styleBits_;
    if (bits & kStyleVerticalScroll) {
        EnsureScroller();
    }
    const bool shows = (changed & (kStyleVisible | kStyleDisabled | kStyleVerticalScroll)) != 0;
    // A hidden element has no visible area to invalidate. Hiding therefore needs the call before
    // the bits change, and showing needs the one after.
    if (shows) {
        Invalidate();
    }
    styleBits_ = bits;
    if (shows) {
        Invalidate();
    }
    if (changed & kStyleVerticalScroll) {
        RequestArrangement();
    }
    // Whether a child shows can move its siblings, so the parent arranges again.
    if ((changed & kStyleVisible) && parent_) {
        parent_->RequestArrangement();
    }
}

// A null picture is valid and is stored as such, so the element shows none instead of falling back
// to its look's. An object that is not this engine's picture is refused before anything changes.
HRESULT Element::ChangePicture(std::optional<Picture*>& slot, IToviPicture* picture) {
    Picture* const own = Picture::From(picture);
    if (picture && !own) {
        return E_INVALIDARG;
    }
    slot = own;
    OnLookChanged();
    Invalidate();
    return S_OK;
}

// The end of the line for properties: subclasses handle their own and pass the others on to here.
HRESULT Element::WriteProperty(ToviProperty property, INT_PTR value) {
    if (property == ToviProperty::Indent) {
        indent_ = Scale(value);
        RequestArrangement();
    } else if (property == ToviProperty::Cursor) {
        cursor_ = reinterpret_cast<HCURSOR>(value);
    } else {
        return E_INVALIDARG;
    }
    return S_OK;
}

// The search has no lower bound. It relies on parent_ being set exactly while the parent's list
// holds this element, which Link and Detach must keep true.
int Element::Index() const {
    if (!parent_) {
        return -1;
    }
    // From the end, where a child that was just built lies.
    int index = std::ssize(parent_->children_) - 1;
    while (parent_->children_[index].Get() != this) {
        --index;
    }
    return index;
}

bool Element::IsWithin(const Element* ancestor) const {
    return this == ancestor || (parent_ && parent_->IsWithin(ancestor));
}

// Direct children are checked before any deeper ones, so of two elements with the same id a child
// wins over a grandchild, even one under an earlier sibling. The element itself is not considered.
Element* Element::Find(WORD id, bool recursive) const {
    for (const auto& child : children_) {
        if (child->id_ == id) {
            return child.Get();
        }
    }
    for (size_t i = 0; recursive && i < children_.size(); ++i) {
        if (Element* const found = children_[i]->Find(id, true)) {
            return found;
        }
    }
    return nullptr;
}

bool Element::Insert(Element& child, int position) {
    // Inserting an element into itself or into one of its descendants would close a cycle, and a
    // page's root cannot be moved.
    if (IsWithin(&child) || child.page_) {
        return false;
    }
    // The old parent's list may hold the last reference, which Detach drops.
    const ComPtr<Element> held(&child);
    child.Detach();
    // Detach has left the bounds in window coordinates. A child at (120, 80) whose new content
    // origin is (100, 50) gets (20, 30). Within the same parent, `position` counts in the list
    // without the child.
    const POINT origin = ContentOrigin(WindowRect());
    child.bounds_ = win::Offset(child.bounds_, -origin.x, -origin.y);
    Link(child, position);
    return true;
}

void Element::Adopt(Element& child) {
    Link(child, -1);
}

void Element::Link(Element& child, int position) {
    const bool inRange = position >= 0 && position < std::ssize(children_);
    children_.emplace(inRange ? children_.begin() + position : children_.end(), &child);
    child.parent_ = this;
    RequestArrangement();
    child.Invalidate();
}

// `from` must be a valid index, while a `to` out of range means the end. Rotating shifts those
// between by one: in A, B, C, D, moving 1 to 3 gives A, C, D, B, and moving 3 to 1 gives A, D, B,
// C.
void Element::Move(int from, int to) {
    if (to < 0 || to >= std::ssize(children_)) {
        to = std::ssize(children_) - 1;
    }
    const auto first = children_.begin();
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    RequestArrangement();
}

void Element::Detach() {
    Element* const parent = parent_;
    if (!parent) {
        return;
    }
    // Erasing from the parent's list may drop the last reference while this method is still
    // running.
    const ComPtr<Element> held(this);
    // Repainting, finding the page, the window position and the index all go through parent_, so
    // they come before it is cleared. The parent's hook runs once the child is out of the list.
    Invalidate();
    if (WindowPage* const page = Page()) {
        page->Forget(*this);
    }
    bounds_ = WindowRect();
    parent->children_.erase(parent->children_.begin() + Index());
    parent_ = nullptr;
    parent->OnChildRemoved(*this);
    parent->RequestArrangement();
}

// Only a root stores its page, so a whole subtree changes page when its top is linked or detached,
// and a detached one answers null.
WindowPage* Element::Page() const {
    return parent_ ? parent_->Page() : page_;
}

}  // namespace tovi
