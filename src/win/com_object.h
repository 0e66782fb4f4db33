// Bases for the objects that implement COM interfaces.
#pragma once

#include <windows.h>

#include <atomic>
#include <utility>

#include "win/com.h"

namespace win {

// A counted object that answers the interfaces it derives from.
template <class First, class... Others>
class ComObject : public First, public Others... {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (!object) {
            return E_POINTER;
        }
        *object = iid == __uuidof(IUnknown) ? static_cast<First*>(this) : FindInterface(iid);
        if (!*object) {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }

    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

protected:
    virtual ~ComObject() = default;

    virtual void* FindInterface(REFIID iid) {
        void* found = As<First>(iid);
        ((found = found ? found : As<Others>(iid)), ...);
        return found;
    }

private:
    template <class Interface>
    void* As(REFIID iid) {
        return iid == __uuidof(Interface) ? static_cast<Interface*>(this) : nullptr;
    }

    std::atomic<ULONG> references_ = 0;
};

template <class T, class... Args>
ComPtr<T> Make(Args&&... args) {
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

// For a dispatch object whose callers know its members by number.
template <class Object>
struct WithoutTypeInfo : Object {
    STDMETHODIMP GetTypeInfoCount(UINT*) final { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) final { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) final { return E_NOTIMPL; }
};

// What a connection point for `Events` calls. A derived class adds Invoke.
template <const IID& Events>
class DispatchSink : public WithoutTypeInfo<ComObject<IDispatch>> {
    void* FindInterface(REFIID iid) final {
        return iid == Events ? static_cast<IDispatch*>(this) : ComObject::FindInterface(iid);
    }
};

}  // namespace win
