#pragma once

#include <olectl.h>

#include <tovi/events.h>

#include "element.h"
#include "scroller.h"
#include "theme.h"
#include "win/border.h"
#include "window_page.h"

namespace tovi {

template <class Face>
using ElementInterfaces =
    win::WithoutTypeInfo<ComObject<Face, IToviPropertyBag, IConnectionPointContainer>>;

// An element with the COM methods that all kinds share. `Face` is the interface of its kind.
template <class Face>
class ElementObject : public Element, public ElementInterfaces<Face> {
    using Object = ElementInterfaces<Face>;

public:
    explicit ElementObject(const Blueprint& blueprint) : Element(blueprint) {}

    IToviElement* Interface() final { return this; }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) final {
        return Object::QueryInterface(iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() final { return Object::AddRef(); }
    STDMETHODIMP_(ULONG) Release() final { return Object::Release(); }

    // An element is an IDispatch only so that events can name it as their sender.
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                        UINT*) final {
        return E_NOTIMPL;
    }

    STDMETHODIMP_(ToviControlType) GetControlType() final { return Type(); }
    STDMETHODIMP_(WORD) GetId() final { return id_; }
    STDMETHODIMP SetId(WORD id) final { return Store(id_, id); }

    STDMETHODIMP GetRect(RECT* rect) final {
        return Answer(rect, [&] { return WindowRect(); });
    }
    STDMETHODIMP SetRect(const RECT* rect, ToviRectMode mode) final {
        return rect ? Guarded([&] { PlaceInWindow(*rect, mode); }) : E_POINTER;
    }
    STDMETHODIMP SetAnchors(DWORD sides) final { return Store(anchors_, sides); }
    STDMETHODIMP Redraw(BOOL) final {
        Invalidate();
        return S_OK;
    }

    STDMETHODIMP_(DWORD) GetStyleBits() final { return styleBits_; }
    STDMETHODIMP ModifyStyle(DWORD add, DWORD remove) final {
        return Guarded([&] { ChangeStyleBits(add, remove); });
    }
    STDMETHODIMP ModifyFormat(DWORD add, DWORD remove) final {
        return Modify(format_, add, remove);
    }
    STDMETHODIMP ModifyState(DWORD entered, DWORD left, BOOL redraw) final {
        constexpr DWORD kPublicStates = kStateHover | kStatePressed;
        if (ChangeStates(entered & kPublicStates, left & kPublicStates) && redraw) {
            Invalidate();
        }
        return S_OK;
    }
    STDMETHODIMP GetStyle(IToviStyle** style) final { return AnswerObject(style, style_); }
    STDMETHODIMP SetStyle(IToviStyle* style) final {
        Style* const own = Style::From(style);
        return own && own->Type() == Type() ? Guarded([&] { Restyle(*own); }) : E_INVALIDARG;
    }
    STDMETHODIMP SetStyleName(BSTR name) final {
        return Guarded(
            [&] { Restyle(Theme::Instance().RequireStyle(Type(), win::BstrView(name))); });
    }
    STDMETHODIMP SetBackground(IToviPicture* picture) final {
        return Guarded([&] { return ChangePicture(background_, picture); });
    }
    STDMETHODIMP_(int) GetOpacity() final { return opacity_; }
    STDMETHODIMP SetOpacity(int opacity) final {
        Invalidate();
        return Store(opacity_, std::clamp(opacity, 0, 255));
    }
    STDMETHODIMP SetBlending(BOOL on) final {
        Invalidate();
        return Store(blending_, on != FALSE);
    }
    STDMETHODIMP SetCursor(HCURSOR cursor) final { return Store(cursor_, cursor); }

    STDMETHODIMP GetText(BSTR* text) final { return AnswerText(text, text_); }
    STDMETHODIMP SetText(BSTR text) final {
        return Guarded([&] {
            text_ = win::BstrView(text);
            Invalidate();
            OnTextChanged();
        });
    }
    STDMETHODIMP_(HFONT) GetFont() final {
        return win::AtBorder(nullptr, [&] { return Font::For(Looks().font).Handle(); });
    }

    STDMETHODIMP_(LPARAM) GetData() final { return data_; }
    STDMETHODIMP SetData(LPARAM data) final { return Store(data_, data); }

    STDMETHODIMP GetOwnerWindow(IToviWindow** window) final { return AnswerObject(window, Page()); }
    STDMETHODIMP GetParent(IToviElement** parent) final { return AnswerElement(parent, Parent()); }
    STDMETHODIMP SetParent(IToviElement* parent) final {
        Element* const own = From(parent);
        return Guarded([&] { return own && own->Insert(*this, -1) ? S_OK : E_INVALIDARG; });
    }
    STDMETHODIMP_(int) GetIndex() final { return Index(); }
    STDMETHODIMP SetIndex(int index) final {
        return Parent() ? Guarded([&] { Parent()->Move(Index(), index); }) : E_FAIL;
    }
    STDMETHODIMP FindChild(WORD id, BOOL recursive, IToviElement** child) final {
        return AnswerElement(child, Find(id, recursive != FALSE));
    }

    STDMETHODIMP GetInt(ToviProperty property, INT_PTR* value) final {
        const auto known = ReadProperty(property);
        const HRESULT result = Answer(value, [&] { return known.value_or(0); });
        return known ? result : E_INVALIDARG;
    }
    STDMETHODIMP SetInt(ToviProperty property, INT_PTR value) final {
        return Guarded([&] { return WriteProperty(property, value); });
    }
    STDMETHODIMP WriteData(ToviProperty, const void*, UINT) override { return E_INVALIDARG; }
    STDMETHODIMP Scroll(ToviScrollAction action, LONGLONG position, LONGLONG) final {
        if (action != ToviScrollAction::ToPosition || !Scrolling()) {
            return E_INVALIDARG;
        }
        return Guarded([&] { Scrolling()->ScrollTo(position); });
    }

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) final { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) final {
        if (iid != tovisUI::DIID_Itovi_events) {
            return AnswerObject(point, nullptr, CONNECT_E_NOCONNECTION);
        }
        return Answer(point, [&] { return events_.MakeConnectionPoint(this).Detach(); });
    }

protected:
    static HRESULT AnswerElement(IToviElement** out, Element* element) {
        return AnswerObject(out, element ? element->Interface() : nullptr);
    }

    // Changes flags that bear on how the element is drawn.
    HRESULT Modify(DWORD& flags, DWORD add, DWORD remove) {
        const DWORD before = std::exchange(flags, (flags & ~remove) | add);
        return Guarded([&] {
            if (flags != before) {
                OnLookChanged();
                Invalidate();
            }
        });
    }

    void* FindInterface(REFIID iid) override {
        if (iid == kOwnIid) {
            return static_cast<Element*>(this);
        }
        const bool isElement = iid == __uuidof(IToviElement) || iid == __uuidof(IDispatch);
        return isElement ? Interface() : Object::FindInterface(iid);
    }

private:
    template <class T>
    static HRESULT Store(T& member, T value) {
        member = value;
        return S_OK;
    }
};

}  // namespace tovi
