// The objects of the engine's class factory, which turn layout files into elements and resources.
#pragma once

#include <tovi/element.h>
#include <tovi/host.h>

namespace tovi {

inline constexpr CLSID kPageLoaderClass{
    0x36D87C72, 0xB695, 0x4A0D, {0x94, 0xA1, 0xD3, 0x3C, 0x38, 0x54, 0x75, 0xCA}};
inline constexpr CLSID kLayoutBuilderClass{
    0x58E1F4B8, 0x8BD3, 0x4AA0, {0xBB, 0xE8, 0x5E, 0x46, 0xAC, 0x01, 0xA0, 0xCE}};
inline constexpr CLSID kResLoaderClass{
    0x27CA8633, 0x8455, 0x457E, {0x91, 0x8F, 0xEE, 0x67, 0x23, 0xBF, 0x67, 0x05}};

inline constexpr int kFinishLayoutAndPaint = 2;

}  // namespace tovi

// A layout that fills a window: it paints the client area and takes the mouse.
struct IToviWindowPage : IUnknown {
    STDMETHOD(GetRoot)(IToviElement** root) = 0;
    // Lets go of the window and the mouse. A drag that is under way ends with its drop.
    STDMETHOD(Close)() = 0;
    STDMETHOD(Finish)(int how) = 0;
};

struct IToviPageLoader : IUnknown {
    // A layout that states a size gives it to the window.
    STDMETHOD(BuildIntoWindow)(BSTR path, HWND window, HWND owner, IToviWindowPage** page) = 0;
    STDMETHOD(BuildUnder)(BSTR path, IToviLayoutHost* parent, BOOL show, IToviElement** root) = 0;
};

// The engine's own host object, over the theme and the styles of the process.
struct IToviLayoutBuilder : IToviHost {};

// The named strings and pictures of one layout file.
struct IToviResLoader : IUnknown {
    STDMETHOD(GetString)(BSTR name, BSTR* text) = 0;
    STDMETHOD(QueryString)(BSTR name, BSTR* text) = 0;
    // The path to give to IToviImage::SetImagePath.
    STDMETHOD(GetImageName)(BSTR name, BSTR* path) = 0;
    STDMETHOD(SubmitName)(BSTR name) = 0;
    STDMETHOD(QueryCurrent)(BSTR* text) = 0;
    STDMETHOD(Load)(int reserved, BSTR path) = 0;
    STDMETHOD(QueryById)(LONG value, BSTR* text) = 0;
    STDMETHOD(QueryObject)(LONG value, BSTR text, IUnknown** object) = 0;
    STDMETHOD(SubmitValue)(LONG value) = 0;
    STDMETHOD(GetImage)(BSTR name, IToviPicture** picture) = 0;
};

// clang-format off
__CRT_UUID_DECL(IToviPageLoader, 0x14f35d78, 0x373d, 0x4321, 0xb0, 0x75, 0x80, 0x53, 0xff, 0xeb, 0x69, 0x76)
__CRT_UUID_DECL(IToviLayoutBuilder, 0x3ef72492, 0x42fe, 0x427d, 0x96, 0x39, 0x5f, 0xda, 0x57, 0x07, 0x0b, 0x0f)
__CRT_UUID_DECL(IToviResLoader, 0x2687326b, 0x85e5, 0x47c0, 0x82, 0x61, 0x59, 0xed, 0x94, 0x51, 0x1b, 0x7b)
__CRT_UUID_DECL(IToviWindowPage, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x30)
// clang-format on
