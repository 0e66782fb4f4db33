#include "controls.h"
#include "display.h"
#include "element_object.h"

namespace tovi {
namespace {

// A container, or a list: a container with one selected child.
class Container final : public ElementObject<IToviList> {
public:
    using ElementObject::ElementObject;

    STDMETHODIMP_(int) GetChildCount() override { return std::ssize(ChildList()); }

    STDMETHODIMP GetChild(VARIANT position, IToviElement** child) override {
        const bool valid = (position.vt == VT_I4 || position.vt == VT_UI4) && Has(position.lVal);
        return AnswerElement(child, valid ? ChildList()[position.lVal].Get() : nullptr);
    }

    STDMETHODIMP InsertChild(IToviElement* child, int position) override {
        Element* const own = From(child);
        return Guarded([&] { return own && Insert(*own, position) ? S_OK : E_INVALIDARG; });
    }

    STDMETHODIMP MoveChild(int from, int to) override {
        return Has(from) ? Guarded([&] { Move(from, to); }) : E_INVALIDARG;
    }

    STDMETHODIMP RemoveChild(IToviElement* child) override {
        Element* const own = From(child);
        return IsChild(own) ? Guarded([&] { own->Detach(); }) : E_INVALIDARG;
    }

    STDMETHODIMP RemoveAllChildren() override {
        return Guarded([&] {
            while (!ChildList().empty()) {
                ChildList().back()->Detach();
            }
        });
    }

    STDMETHODIMP SetArrangement(int across, int down) override {
        gap_ = {Scale(across), Scale(down)};
        RequestArrangement();
        return S_OK;
    }

    STDMETHODIMP Layout() override {
        return Guarded([&] { Settle(); });
    }

    STDMETHODIMP GetScrollBar(IToviScrollBar** bar) override {
        return AnswerObject(bar, Scrolling());
    }

    STDMETHODIMP GetSelectedItem(IToviElement** item) override {
        return AnswerElement(item, selected_);
    }

    STDMETHODIMP SelectItem(IToviElement* item) override {
        Element* const own = From(item);
        return IsChild(own) ? Guarded([&] { Select(own); }) : E_INVALIDARG;
    }

    void Select(Element* item) override {
        const ComPtr<Element> heldList(this);
        const ComPtr<Element> heldItem(item);
        Notify(kNotifyItemClick, *item);
        if (IsChild(item)) {
            Mark(item);
        }
        Notify(kNotifySelectionChanged, *item);
    }

private:
    bool Has(int index) const { return index >= 0 && index < std::ssize(ChildList()); }
    bool IsChild(const Element* element) const { return element && element->Parent() == this; }

    void Notify(UINT code, Element& item) {
        NMHDR header{Page() ? Page()->GetHandle() : nullptr, id_, code};
        FireMessage(WM_NOTIFY, reinterpret_cast<WPARAM>(item.Interface()),
                    reinterpret_cast<LPARAM>(&header));
    }

    void Mark(Element* item) {
        if (selected_) {
            selected_->ChangeStates(0, kStateSelected);
            selected_->Invalidate();
        }
        selected_ = item;
        if (selected_) {
            selected_->ChangeStates(kStateSelected, 0);
            selected_->Invalidate();
        }
    }

    void OnChildRemoved(const Element& child) override {
        if (&child == selected_) {
            Mark(nullptr);
        }
    }

    void PaintBehindChild(Canvas& canvas, const Element& child, const RECT& rect) override {
        if (&child == selected_ && selectionPicture_) {
            selectionPicture_->Paint(canvas, rect, child.States());
        }
    }

    HRESULT WriteProperty(ToviProperty property, INT_PTR value) override {
        if (property == ToviProperty::SelectionPicture && Type() != ToviControlType::List) {
            tileListFlag_ = value;
            return S_OK;
        }
        if (property == ToviProperty::SelectionPicture) {
            selectionPicture_ = Picture::From(reinterpret_cast<const void*>(value));
            return S_OK;
        }
        if (property == ToviProperty::Select) {
            return SelectItem(reinterpret_cast<IToviElement*>(value));
        }
        return Element::WriteProperty(property, value);
    }

    std::optional<INT_PTR> ReadProperty(ToviProperty property) override {
        if (property == ToviProperty::Selected) {
            return reinterpret_cast<INT_PTR>(selected_ ? selected_->Interface() : nullptr);
        }
        if (property == ToviProperty::TileListFlag && Type() != ToviControlType::List) {
            return tileListFlag_;
        }
        return std::nullopt;
    }

    void* FindInterface(REFIID iid) override {
        if (iid == __uuidof(IToviList) && Type() != ToviControlType::List) {
            return nullptr;
        }
        const bool isBase = iid == __uuidof(IToviContainer) || iid == __uuidof(IToviLayoutHost);
        return isBase ? Interface() : ElementObject::FindInterface(iid);
    }

    Element* selected_ = nullptr;
    INT_PTR tileListFlag_ = 0;
    const Picture* selectionPicture_ = nullptr;
};

}  // namespace

ComPtr<Element> MakeContainer(const Blueprint& blueprint) {
    return Make<Container>(blueprint);
}

}  // namespace tovi
