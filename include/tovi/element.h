// The elements of a Tovi page. All of them belong to the UI thread. Rectangles are in the client
// coordinates of the owner window; moving a container moves its children.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <tovi/style.h>

namespace tovi {

// Style bits.
inline constexpr DWORD kStyleDragChildren = 0x10;
inline constexpr DWORD kStyleTransparent = 0x20;
inline constexpr DWORD kStyleDisabled = 0x400;
inline constexpr DWORD kStyleVerticalScroll = 0x200000;
inline constexpr DWORD kStyleVisible = 0x10000000;

// Format flags; each kind of element reads its own.
inline constexpr DWORD kFormatTextCenter = 0x1;
inline constexpr DWORD kFormatTextOneLine = 0x200;
inline constexpr DWORD kFormatTextEllipsis = 0x4000;
inline constexpr DWORD kFormatImageStretch = 0x2;
inline constexpr DWORD kFormatContainerFitChildren = 0x3;
inline constexpr DWORD kFormatContainerSection = 0x4;
inline constexpr DWORD kFormatContainerBuilding = 0xFFF0;

// Option flags of a text.
inline constexpr DWORD kOptionMiddle = 0x1;
inline constexpr DWORD kOptionOneLine = 0x200;

// State bits, as element events report them.
inline constexpr DWORD kStateHover = 0x4;
inline constexpr DWORD kStatePressed = 0x10;

inline constexpr DWORD kAnchorAll = 15;

inline constexpr CLSID kContainerClass{
    0xACE94411, 0xE3FB, 0x44C8, {0xBD, 0x2C, 0xFE, 0x33, 0x03, 0xCC, 0xEB, 0x3B}};
inline constexpr CLSID kTextClass{
    0xFEC1ABC6, 0x6663, 0x4490, {0xBF, 0xD6, 0x65, 0xCF, 0xAA, 0x0B, 0x0F, 0xDA}};
inline constexpr CLSID kImageClass{
    0x00073C9D, 0x2E82, 0x437F, {0x91, 0x7A, 0x7A, 0x0C, 0x2C, 0x8F, 0xFC, 0x87}};

}  // namespace tovi

enum class ToviRectMode : int {
    Quiet = 0,
    Redraw = 1,
    DesignPixels = 2,  // The engine scales the rectangle for the display.
};

enum class ToviProperty : int {
    Indent = 2024,            // Design pixels left of a container's arranged children.
    Cursor = 2036,            // Write: an HCURSOR.
    Select = 2041,            // Write: the IToviElement* that a list is to select.
    Selected = 2042,          // Read: a list's selected IToviElement*, without a reference.
    SelectionPicture = 2043,  // The IToviPicture* behind a list's selected item.
    TileListFlag = 2043,      // The same id on a container that is no list: an integer it keeps.
    EffectEnabled = 100000,
    Effect = 100002,       // Data: a ToviEffectRecord.
    LineSpacing = 100005,  // Pixels between the lines of a text.
    FitToText = 100007,    // The text shrinks its rectangle to what it holds.
};

enum class ToviScrollAction : int {
    ToPosition = 4,  // Pixels from the top of the content.
};

// How a progress element veils what lies under it. Lengths are design pixels.
struct ToviEffectRecord {
    DWORD size;
    DWORD veilColor;  // 0xAARRGGBB
    DWORD reserved[4];
    SIZE corner;
    // The bar's distance from the sides, its thickness (top) and its lift (bottom).
    RECT barInsets;
};
static_assert(sizeof(ToviEffectRecord) == 48);

struct IToviElement;

// The engine's side of a Windows window that shows a page.
struct IToviWindow : IUnknown {
    STDMETHOD_(HWND, GetHandle)() = 0;
    // Marks `area` for painting, or the whole window for null.
    STDMETHOD(Invalidate)(const RECT* area) = 0;
    // Paints what is marked, at once.
    STDMETHOD(Update)() = 0;
    STDMETHOD(SetFocusElement)(IToviElement* element) = 0;
};

struct IToviElement : IDispatch {
    STDMETHOD_(ToviControlType, GetControlType)() = 0;
    STDMETHOD_(WORD, GetId)() = 0;
    STDMETHOD(SetId)(WORD id) = 0;

    STDMETHOD(GetRect)(RECT* rect) = 0;
    // A container lays its children out again.
    STDMETHOD(SetRect)(const RECT* rect, ToviRectMode mode) = 0;
    // The sides (left 1, top 2, right 4, bottom 8) that keep their distance to the parent's.
    STDMETHOD(SetAnchors)(DWORD sides) = 0;
    STDMETHOD(Redraw)(BOOL erase) = 0;

    STDMETHOD_(DWORD, GetStyleBits)() = 0;
    STDMETHOD(ModifyStyle)(DWORD add, DWORD remove) = 0;
    STDMETHOD(ModifyFormat)(DWORD add, DWORD remove) = 0;
    // Shows the element as hovered or pressed although the cursor is elsewhere.
    STDMETHOD(ModifyState)(DWORD entered, DWORD left, BOOL redraw) = 0;
    STDMETHOD(GetStyle)(IToviStyle** style) = 0;
    STDMETHOD(SetStyle)(IToviStyle* style) = 0;
    STDMETHOD(SetStyleName)(BSTR name) = 0;
    STDMETHOD(SetBackground)(IToviPicture* picture) = 0;
    // 0 to 255, for the element with its children; it counts only while blending is on.
    STDMETHOD_(int, GetOpacity)() = 0;
    STDMETHOD(SetOpacity)(int opacity) = 0;
    STDMETHOD(SetBlending)(BOOL on) = 0;
    STDMETHOD(SetCursor)(HCURSOR cursor) = 0;

    // The text of a text or a button, the file of an image, the name of a container.
    STDMETHOD(GetText)(BSTR* text) = 0;
    STDMETHOD(SetText)(BSTR text) = 0;
    STDMETHOD_(HFONT, GetFont)() = 0;

    STDMETHOD_(LPARAM, GetData)() = 0;
    STDMETHOD(SetData)(LPARAM data) = 0;

    STDMETHOD(GetOwnerWindow)(IToviWindow** window) = 0;
    STDMETHOD(GetParent)(IToviElement** parent) = 0;
    // Moves the element to the end of the children of `parent`.
    STDMETHOD(SetParent)(IToviElement* parent) = 0;
    // The position among the siblings; -1 without a parent.
    STDMETHOD_(int, GetIndex)() = 0;
    STDMETHOD(SetIndex)(int index) = 0;
    STDMETHOD(FindChild)(WORD id, BOOL recursive, IToviElement** child) = 0;
};

// Every element answers this interface.
struct IToviPropertyBag : IUnknown {
    STDMETHOD(GetInt)(ToviProperty property, INT_PTR* value) = 0;
    STDMETHOD(SetInt)(ToviProperty property, INT_PTR value) = 0;
    STDMETHOD(WriteData)(ToviProperty property, const void* data, UINT size) = 0;
    STDMETHOD(Scroll)(ToviScrollAction action, LONGLONG position, LONGLONG reserved) = 0;
};

// Positions are pixels, and nMax is the height of the whole content.
struct IToviScrollBar : IUnknown {
    STDMETHOD(GetInfo)(SCROLLINFO* info) = 0;
    STDMETHOD(SetLinesPerNotch)(int lines) = 0;
};

// An element under which layouts can be built.
struct IToviLayoutHost : IToviElement {};

// A position of -1 means the end. Changing the children lays nothing out: call Layout.
struct IToviContainer : IToviLayoutHost {
    STDMETHOD_(int, GetChildCount)() = 0;
    STDMETHOD(GetChild)(VARIANT position, IToviElement** child) = 0;  // VT_I4 or VT_UI4
    STDMETHOD(InsertChild)(IToviElement* child, int position) = 0;
    STDMETHOD(MoveChild)(int from, int to) = 0;
    STDMETHOD(RemoveChild)(IToviElement* child) = 0;
    STDMETHOD(RemoveAllChildren)() = 0;
    // The gaps between arranged children, in design pixels.
    STDMETHOD(SetArrangement)(int across, int down) = 0;
    STDMETHOD(Layout)() = 0;
    STDMETHOD(GetScrollBar)(IToviScrollBar** bar) = 0;
};

struct IToviList : IToviContainer {
    STDMETHOD(GetSelectedItem)(IToviElement** item) = 0;
    STDMETHOD(SelectItem)(IToviElement* item) = 0;
};

struct IToviText : IToviElement {
    STDMETHOD(ModifyOptions)(DWORD add, DWORD remove) = 0;
    STDMETHOD(ModifyTextFormat)(UINT add, UINT remove) = 0;  // DT_ flags
    // While on, the element is as wide as its text.
    STDMETHOD(SetSizeToText)(BOOL on) = 0;
    // A picture `distance` pixels before the text.
    STDMETHOD(SetIcon)(IToviPicture* icon, int distance) = 0;
};

struct IToviImage : IToviElement {
    // A full path, or one relative to the theme folder.
    STDMETHOD(SetImagePath)(BSTR path) = 0;
    STDMETHOD(SetImage)(IToviPicture* picture) = 0;
};

struct IToviButton : IToviElement {
    STDMETHOD(SetImage)(IToviPicture* picture) = 0;
};

struct IToviProgress : IToviElement {
    STDMETHOD_(int, GetValue)() = 0;
    // Redraws the bar.
    STDMETHOD(SetValue)(int percent) = 0;
};

// A check box.
struct IToviElement7 : IToviElement {};
// A radio button.
struct IToviElement8 : IToviElement {};

// clang-format off
__CRT_UUID_DECL(IToviContainer, 0xed5a6252, 0xf449, 0x45e9, 0x82, 0x5e, 0xc2, 0x7e, 0x98, 0xa2, 0x63, 0x59)
__CRT_UUID_DECL(IToviText, 0xa61fd988, 0xb1d0, 0x4327, 0x87, 0x0a, 0x75, 0xbc, 0x4f, 0xe9, 0xd7, 0x93)
__CRT_UUID_DECL(IToviImage, 0xea8c5503, 0x10cf, 0x45de, 0x8f, 0x20, 0x1e, 0x0d, 0x98, 0xec, 0x6a, 0x09)
__CRT_UUID_DECL(IToviProgress, 0x14573334, 0x6831, 0x45c0, 0x85, 0x66, 0x6a, 0x28, 0x0c, 0x9a, 0x06, 0x64)
__CRT_UUID_DECL(IToviWindow, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x10)
__CRT_UUID_DECL(IToviElement, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x11)
__CRT_UUID_DECL(IToviPropertyBag, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x12)
__CRT_UUID_DECL(IToviScrollBar, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x13)
__CRT_UUID_DECL(IToviLayoutHost, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x14)
__CRT_UUID_DECL(IToviList, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x15)
__CRT_UUID_DECL(IToviButton, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x16)
__CRT_UUID_DECL(IToviElement7, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x17)
__CRT_UUID_DECL(IToviElement8, 0x5b0e7a41, 0x92c3, 0x4f6d, 0x8a, 0x17, 0x3c, 0x55, 0xe0, 0x9b, 0x71, 0x18)
// clang-format on
