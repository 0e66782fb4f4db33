// Owner types and queries for COM.
#pragma once

#include <windows.h>

#include <oleauto.h>
#include <wrl/client.h>

#include <concepts>
#include <cstddef>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#ifdef __MINGW32__
namespace Microsoft::WRL {

// MinGW's ComPtr lacks this, and would compare as bool: any two objects would be equal.
template <class T, class U>
bool operator==(const ComPtr<T>& a, const ComPtr<U>& b) {
    return a.Get() == b.Get();
}

}  // namespace Microsoft::WRL
#endif

namespace win {

using Microsoft::WRL::ComPtr;

// A borrowed interface pointer that may be null. As a parameter it takes raw pointers and ComPtrs
// of the interface and of those derived from it.
template <class T>
class ComRef {
public:
    ComRef(std::nullptr_t) {}
    template <std::derived_from<T> U>
    ComRef(U* object) : object_(object) {}
    template <std::derived_from<T> U>
    ComRef(const ComPtr<U>& object) : object_(object.Get()) {}
    template <std::derived_from<T> U>
    ComRef(ComRef<U> object) : object_(object.Get()) {}

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

// Empty when the object is null or lacks the interface.
template <class T>
ComPtr<T> Query(ComRef<IUnknown> object) {
    ComPtr<T> result;
    if (object) {
        object->QueryInterface(__uuidof(T), reinterpret_cast<void**>(result.GetAddressOf()));
    }
    return result;
}

inline bool IsSameObject(ComRef<IUnknown> a, ComRef<IUnknown> b) {
    return Query<IUnknown>(a).Get() == Query<IUnknown>(b).Get();
}

inline std::wstring_view BstrView(BSTR text) {
    return text ? std::wstring_view(text, ::SysStringLen(text)) : std::wstring_view();
}

class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::wstring_view text)
        : text_(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {
        if (!text_) {
            throw std::bad_alloc();
        }
    }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { ::SysFreeString(text_); }

    BSTR Get() const { return text_; }
    std::wstring ToString() const { return std::wstring(BstrView(text_)); }

    // The address for an out parameter.
    BSTR* Put() {
        ::SysFreeString(Detach());
        return &text_;
    }

    BSTR Detach() { return std::exchange(text_, nullptr); }

private:
    BSTR text_ = nullptr;
};

class Variant : public VARIANT {
public:
    Variant() : VARIANT{} {}
    explicit Variant(int value) : Variant() {
        vt = VT_I4;
        lVal = value;
    }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { ::VariantClear(this); }
};

}  // namespace win
