// What the engine's COM objects have in common.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "win/com_object.h"

namespace tovi {

using win::ComObject;
using win::ComPtr;
using win::Make;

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

}  // namespace tovi
