// The dispatch interface `Itovi_events`, which every element offers as a connection point.
#pragma once

#include <windows.h>

#include <oaidl.h>

namespace tovisUI {

inline constexpr IID DIID_Itovi_events{
    0x186A8A2B, 0x8AA1, 0x4243, {0xA4, 0xEC, 0xD6, 0x08, 0x1C, 0x0B, 0xFC, 0x67}};

}  // namespace tovisUI

namespace tovi {

// LONG (UINT message, UINT wParam, UINT lParam, IDispatch* sender), with these messages:
//   WM_COMMAND  wParam: the element's id; lParam: the message id of a clicked link, else 0
//   WM_NOTIFY   wParam: the list's item as IToviElement*; lParam: an NMHDR*
//   WM_VSCROLL  lParam: the IToviScrollBar*
// and the drag messages below. No pointer carries a reference.
inline constexpr DISPID kDispidMessage = 1;
// LONG (UINT stateEntered, UINT stateLeft, IDispatch* sender)
inline constexpr DISPID kDispidEvent = 2;

// NMHDR codes of a list. The first comes while the old item is still selected.
inline constexpr UINT kNotifyItemClick = static_cast<UINT>(-450);
inline constexpr UINT kNotifySelectionChanged = static_cast<UINT>(-451);

// lParam: the index of the child that starts to move.
inline constexpr UINT kMessageDragStart = 0x401;
// wParam: the dragged IToviElement*; lParam: the IToviElement* under the cursor, or null.
inline constexpr UINT kMessageDragOver = 0x7F3;
// wParam: the child's index before the drag; lParam: the IToviElement*, in its new place.
inline constexpr UINT kMessageDrop = 0x233;

}  // namespace tovi
