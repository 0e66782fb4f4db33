// What the engine's tests share. They know the engine only by its exports and interfaces.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <algorithm>
#include <array>
#include <functional>

#include <gtest/gtest.h>
#include <tovi/engine.h>
#include <tovi/events.h>

#include "support/ui_host.h"
#include "support/ui_input.h"
#include "support/ui_screen.h"
#include "support/wait.h"
#include "win/com_object.h"
#include "win/library.h"
#include "win/path.h"
#include "win/rect.h"
#include "win/strings.h"

namespace test {

template <class Proc>
Proc* EngineExport(const char* name) {
    return win::FindExport<Proc>(::LoadLibraryW(SuitePath(tovi::kLibraryName).c_str()), name);
}

template <class Interface>
win::ComPtr<Interface> CreateEngineObject(REFCLSID clsid) {
    win::ComPtr<IClassFactory> factory;
    win::ComPtr<Interface> object;
    EngineExport<tovi::GetClassObjectProc>("DllGetClassObject")(
        clsid, IID_PPV_ARGS(factory.GetAddressOf()));
    factory->CreateInstance(nullptr, IID_PPV_ARGS(object.GetAddressOf()));
    return object;
}

inline int LiveElements() {
    return EngineExport<tovi::GetLiveElementCountProc>("GetLiveElementCount")();
}

// A rectangle that GoogleTest can compare and print.
using Sides = std::array<LONG, 4>;

inline Sides Edges(ElementRef element) {
    const RECT rect = RectOf(element);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

inline void Place(ElementRef element, const RECT& rect) {
    element->SetRect(&rect, ToviRectMode::Redraw);
}

inline void SetProperty(ElementRef element, ToviProperty property, INT_PTR value) {
    EXPECT_EQ(win::Query<IToviPropertyBag>(element)->SetInt(property, value), S_OK);
}

// Listens to one element. It lives on the stack, so its references are not counted.
class Listener final : public win::WithoutTypeInfo<IDispatch> {
public:
    struct Message {
        UINT message;
        UINT wParam;
        UINT lParam;
        bool operator==(const Message&) const = default;
    };
    using States = std::pair<UINT, UINT>;  // Entered and left.

    explicit Listener(ElementRef element) {
        win::Query<IConnectionPointContainer>(element)->FindConnectionPoint(
            tovisUI::DIID_Itovi_events, point_.GetAddressOf());
        point_->Advise(this, &cookie_);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener() { Disconnect(); }

    void Disconnect() {
        if (const auto point = std::exchange(point_, nullptr)) {
            point->Unadvise(cookie_);
        }
    }

    STDMETHODIMP QueryInterface(REFIID, void** object) override {
        *object = this;
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*,
                        EXCEPINFO*, UINT*) override {
        const VARIANT* const values = parameters->rgvarg;
        if (event == tovi::kDispidEvent) {
            states.emplace_back(values[2].ulVal, values[1].ulVal);
            if (onStates) {
                onStates();
            }
        } else {
            messages.push_back({values[3].ulVal, values[2].ulVal, values[1].ulVal});
            if (onMessage) {
                onMessage(messages.back());
            }
        }
        return E_ABORT;
    }

    std::vector<Message> messages;
    std::vector<States> states;
    std::function<void(Message)> onMessage;
    std::function<void()> onStates;

private:
    win::ComPtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};

class EngineTest : public testing::Test {
protected:
    template <class Interface>
    win::ComPtr<Interface> Resources() {
        win::ComPtr<IUnknown> resources;
        host_.Host()->GetResources(resources.GetAddressOf());
        return win::Query<Interface>(resources);
    }

    win::ComPtr<IToviContainer> MakeContainer(std::wstring_view style) {
        win::ComPtr<IToviContainer> container;
        host_.Host()->CreateElement(tovi::kContainerClass, __uuidof(IToviContainer),
                                    win::Bstr(style).Get(),
                                    reinterpret_cast<void**>(container.GetAddressOf()));
        return container;
    }

    template <class Interface = IToviElement>
    win::ComPtr<Interface> Find(WORD id) {
        return win::Query<Interface>(FindById(host_.Root(), id));
    }

    POINT OnScreen(int x, int y) {
        POINT point{x, y};
        ::ClientToScreen(host_.Handle(), &point);
        return point;
    }

    COLORREF Pixel(int x, int y) { return PixelAt(host_.Handle(), {x, y}); }

    UiHost host_;
};

}  // namespace test
