// Named looks that elements share, and the pictures they paint with.
#pragma once

#include <windows.h>

#include <unknwn.h>
#include <wtypes.h>

enum class ToviControlType : int {
    Button = 2,
    Image = 3,
    Element7 = 7,
    Element8 = 8,
    Container = 9,
    Text = 11,
    Progress = 12,
    List = 13,
};

// A decoded picture. The engine keeps every picture it has handed out.
struct IToviPicture : IUnknown {};

struct IToviStyle : IUnknown {
    STDMETHOD(GetName)(BSTR* name) = 0;
};

struct IToviButtonStyle : IToviStyle {};
struct IToviImageStyle : IToviStyle {};
struct IToviElement7Style : IToviStyle {};
struct IToviContainerStyle : IToviStyle {};

struct IToviTextStyle : IToviStyle {
    STDMETHOD(SetTextColor)(COLORREF color) = 0;
    // The halo behind the text; a strength of 0 draws none.
    STDMETHOD(SetColorPair)(COLORREF halo, DWORD strength) = 0;
    STDMETHOD(SetStateColors)(COLORREF hover, COLORREF disabled, COLORREF pressed) = 0;
    // `faces` is a comma-separated list in order of preference.
    STDMETHOD(SetFont)(BSTR faces, int points, BOOL bold, BOOL italic, BOOL underline) = 0;
};

struct IToviStyleManager : IUnknown {
    STDMETHOD(FindStyle)(ToviControlType type, BSTR name, IToviStyle** style) = 0;
    STDMETHOD(CreateOrFindStyle)(REFIID iid, ToviControlType type, BSTR name, void** style) = 0;
};

// clang-format off
__CRT_UUID_DECL(IToviPicture, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x01)
__CRT_UUID_DECL(IToviStyle, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x02)
__CRT_UUID_DECL(IToviButtonStyle, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x03)
__CRT_UUID_DECL(IToviImageStyle, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x04)
__CRT_UUID_DECL(IToviElement7Style, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x05)
__CRT_UUID_DECL(IToviContainerStyle, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x06)
__CRT_UUID_DECL(IToviTextStyle, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x07)
__CRT_UUID_DECL(IToviStyleManager, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x08)
// clang-format on
