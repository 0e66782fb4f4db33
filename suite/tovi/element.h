#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blueprint.h"
#include "canvas.h"
#include "com_object.h"
#include "event_source.h"

namespace tovi {

class Scroller;
class WindowPage;
struct TextRun;

inline constexpr DWORD kAnchorLeft = 1;
inline constexpr DWORD kAnchorTop = 2;
inline constexpr DWORD kAnchorRight = 4;
inline constexpr DWORD kAnchorBottom = 8;

// A node of a page's tree, as the engine sees it. ElementObject gives it its COM face.
class Element : public IUnknown {
public:
    // From a pool: among many thousands of blocks, a heap with plain free lists slows down.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    using Children = std::vector<ComPtr<Element>>;

    // Builds the element with its children, in a parent of the size `room`.
    static ComPtr<Element> Build(const Blueprint& blueprint, SIZE room);
    // Null for an object that is not one of this engine's elements.
    static Element* From(IUnknown* object);
    static int LiveCount();
    static size_t PoolBytes();

    virtual IToviElement* Interface() = 0;
    ToviControlType Type() const;
    bool IsContainer() const;
    WORD Id() const { return id_; }
    const Look& Looks() const { return *look_; }
    bool HasBit(DWORD styleBit) const { return (styleBits_ & styleBit) != 0; }
    bool IsVisible() const { return HasBit(kStyleVisible); }

    Element* Parent() const { return parent_; }
    const Children& ChildList() const { return children_; }
    int Index() const;
    // Also true for the element itself.
    bool IsWithin(const Element* ancestor) const;
    Element* Find(WORD id, bool recursive) const;
    // The child keeps its place in the window. A position out of range means the end.
    bool Insert(Element& child, int position);
    // For a child that was just built, whose bounds are relative to this element already.
    void Adopt(Element& child);
    void Move(int from, int to);
    void Detach();
    WindowPage* Page() const;
    void SetPage(WindowPage* page) { page_ = page; }

    // Relative to the parent's content, so that moving a container costs nothing.
    const RECT& Bounds() const { return bounds_; }
    RECT WindowRect() const;
    // The part of the window that shows the element; empty when it is hidden or clipped away.
    RECT VisibleRect() const;
    // Where the bounds of the children start, when this element lies at `rect`.
    POINT ContentOrigin(const RECT& rect) const;
    void SetBounds(const RECT& bounds);
    bool Stretches() const;
    SIZE Gap() const { return gap_.value_or(look_->gap); }
    int Indent() const { return indent_.value_or(look_->indent); }
    void RequestArrangement();
    // Arranges whatever has changed in and below this element.
    void Settle();
    // Null unless the element scrolls.
    Scroller* Scrolling() const;

    void Invalidate() const;
    void Paint(Canvas& canvas, const RECT& rect);
    DWORD States() const;
    // Whether hovering or pressing can change how it looks, and is worth a repaint.
    bool ShowsStates() const;
    // Answers the bits that have changed.
    DWORD ChangeStates(DWORD entered, DWORD left);

    // The deepest element that shows at `point`, when this one lies at `rect`.
    Element* HitTest(POINT point, const RECT& rect);
    bool TakesCommands() const { return look_->command.value_or(events_.HasSinks()); }
    bool IsEnabled() const;
    HCURSOR Cursor() const;
    bool HasSinks() const { return events_.HasSinks(); }
    void FireMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void FireStates(DWORD entered, DWORD left);

    virtual const TextRun* RunAt(POINT) { return nullptr; }
    virtual void SetHotLink(int) {}
    virtual void OnClick() {}
    virtual void Select(Element*) {}

protected:
    explicit Element(const Blueprint& blueprint);
    virtual ~Element();

    virtual void PaintContent(Canvas&, const RECT&) {}
    virtual void PaintBehindChild(Canvas&, const Element&, const RECT&) {}
    // The look, the format or the size has changed.
    virtual void OnLookChanged() {}
    virtual void OnTextChanged() {}
    virtual void OnChildRemoved(const Element&) {}
    virtual HRESULT WriteProperty(ToviProperty property, INT_PTR value);
    virtual std::optional<INT_PTR> ReadProperty(ToviProperty) { return std::nullopt; }

    void PlaceInWindow(const RECT& rect, ToviRectMode mode);
    void ChangeStyleBits(DWORD add, DWORD remove);
    void Restyle(Style& style);
    Scroller& EnsureScroller();
    Picture* Image() const { return image_.value_or(look_->image.For(States())); }
    HRESULT ChangePicture(std::optional<Picture*>& slot, IToviPicture* picture);

    static constexpr IID kOwnIid{
        0x5B0E7A41, 0x92C3, 0x4F6D, {0x8A, 0x17, 0x3C, 0x55, 0xE0, 0x9B, 0x71, 0xF1}};

    Style* style_;
    WORD id_;
    DWORD styleBits_;
    DWORD format_ = 0;
    DWORD anchors_ = kAnchorLeft | kAnchorTop;
    std::wstring text_;
    LPARAM data_ = 0;
    int opacity_ = 255;
    bool blending_ = false;
    HCURSOR cursor_ = nullptr;
    EventSource events_;

    // What a caller has set in place of the look's value.
    std::optional<Picture*> background_;
    std::optional<Picture*> image_;
    std::optional<SIZE> gap_;
    std::optional<int> indent_;

private:
    void PlaceInParent(SIZE room);
    void BuildStyleChildren();
    void Link(Element& child, int position);
    int PaintOpacity() const;
    void PaintChildren(Canvas& canvas, const RECT& rect);
    bool StopsCursor() const;

    const Style* firstStyle_;
    std::shared_ptr<const LookChanges> ownLook_;
    std::shared_ptr<const Look> look_;
    RECT bounds_{};
    DWORD states_ = 0;
    Element* parent_ = nullptr;
    Children children_;
    WindowPage* page_ = nullptr;  // Of a page's root only.
    ComPtr<Scroller> scroller_;
    bool madeByStyle_ = false;
    bool needsArrangement_ = false;
    bool unsettled_ = false;  // This element or one below it needs arrangement.
};

}  // namespace tovi
