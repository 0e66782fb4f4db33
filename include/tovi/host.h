// What a host program hands to the modules that it shows.
#pragma once

#include <windows.h>

#include <unknwn.h>
#include <wtypes.h>

struct IToviResLoader;

struct IToviTheme : IUnknown {
    // The folder ends in a backslash.
    STDMETHOD(GetFolder)(BSTR* folder) = 0;
    STDMETHOD(SetFolder)(BSTR folder) = 0;
    // Names the resources of a window whose layout lies outside the theme.
    STDMETHOD(AttachResources)(HWND window, IToviResLoader* resources) = 0;
};

struct IToviResourceRegistry : IUnknown {
    STDMETHOD(RegisterThemeXml)(BSTR path) = 0;
    STDMETHOD(RegisterThemeUi)(BSTR path) = 0;
};

struct IToviHost : IUnknown {
    STDMETHOD(CreateElement)(REFCLSID clsid, REFIID iid, BSTR styleName, void** element) = 0;
    STDMETHOD(GetTheme)(IToviTheme** theme) = 0;
    // The object answers IToviStyleManager and IToviResourceRegistry.
    STDMETHOD(GetResources)(IUnknown** resources) = 0;
};

// Not counted: the host keeps it alive for as long as the module is loaded.
struct IHostNotify {
    STDMETHOD(Notify)(LPCWSTR topic, LPARAM reserved1, LPCWSTR source, LPARAM reserved2) = 0;

protected:
    ~IHostNotify() = default;
};

// clang-format off
__CRT_UUID_DECL(IToviResourceRegistry, 0x6e28c493, 0xdf21, 0x48ca, 0xa7, 0x50, 0xde, 0x70, 0x66, 0x4a, 0xb2, 0x13)
__CRT_UUID_DECL(IToviTheme, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x20)
__CRT_UUID_DECL(IToviHost, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x21)
// clang-format on
