// What the engine's COM objects have in common.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "win/com.h"

namespace tovi {

using win::ComPtr;

// A fault in a layout or theme file.
struct MarkupError {
    std::wstring reason;
};

// The border of an interface method. `work` answers an HRESULT, or nothing for S_OK.
template <class Work>
HRESULT Guarded(Work&& work) noexcept {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
            work();
            return S_OK;
        } else {
            return work();
        }
    } catch (const MarkupError& error) {
        ::OutputDebugStringW(error.reason.c_str());
        return E_FAIL;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

// The same for a method with an out parameter, which gets what `work` answers and is left empty
// on failure.
template <class T, class Work>
HRESULT Answer(T* out, Work&& work) noexcept {
    if (!out) {
        return E_POINTER;
    }
    *out = T{};
    return Guarded([&] { *out = work(); });
}

inline HRESULT AnswerText(BSTR* out, std::wstring_view text) noexcept {
    return Answer(out, [&] { return win::Bstr(text).Detach(); });
}

// Hands out a new reference, or fails with `missing` for null.
template <class T>
HRESULT AnswerObject(T** out, std::type_identity_t<T>* object, HRESULT missing = E_FAIL) noexcept {
    if (!out) {
        return E_POINTER;
    }
    *out = object;
    if (!object) {
        return missing;
    }
    object->AddRef();
    return S_OK;
}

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

}  // namespace tovi
