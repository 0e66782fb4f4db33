// The engine's XML reader. It serves any thread, needs no COM apartment and refuses DTDs.
#pragma once

#include <windows.h>

#include <oaidl.h>

struct IToviXmlElement;

// Elements in document order.
struct IToviXmlList : IUnknown {
    STDMETHOD(GetLength)(LONG* length) = 0;
    STDMETHOD(GetItem)(LONG index, IToviXmlElement** element) = 0;
};

struct IToviXmlElement : IUnknown {
    // A VT_BSTR, or VT_NULL and S_FALSE when the attribute is missing.
    STDMETHOD(GetAttribute)(LPCWSTR name, VARIANT* value) = 0;
    STDMETHOD(GetText)(BSTR* text) = 0;
    STDMETHOD(GetElementsByTagName)(LPCWSTR name, IToviXmlList** elements) = 0;
};

struct IToviXmlDocument : IUnknown {
    STDMETHOD(Load)(LPCWSTR path, BOOL* loaded) = 0;
    STDMETHOD(LoadText)(LPCWSTR text, BOOL* loaded) = 0;
    // `path` is names joined by '/', starting below the root element.
    STDMETHOD(SelectElements)(LPCWSTR path, IToviXmlList** elements) = 0;
    STDMETHOD(GetElementsByTagName)(LPCWSTR name, IToviXmlList** elements) = 0;
};

// clang-format off
__CRT_UUID_DECL(IToviXmlList, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x40)
__CRT_UUID_DECL(IToviXmlElement, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x41)
__CRT_UUID_DECL(IToviXmlDocument, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x42)
// clang-format on
