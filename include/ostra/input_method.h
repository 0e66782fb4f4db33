// The suite's input-method program, which takes the typing inside another program's edit control.
// It is started as
//     SimpleIME.exe -wnd <edit, hexadecimal> <font face> <font height> bg <COLORREF, decimal>
// and makes its window the edit's first child; that window's first child is its input window. The
// two sides talk through WM_COPYDATA.
#pragma once

#include <windows.h>

namespace ostra {

// The dwData of a record. The program sends all three to the edit, and is sent only Text.
enum class ImeRecord : ULONG_PTR {
    InputEnded = 8,
    Text = 12,  // UTF-16. The program need not send a terminator, and is always sent one.
    Key = 256,  // A 32-bit virtual key: Enter, Up or Down.
};

// The wParam of a record to the input window.
enum class ImeCommand : WPARAM {
    EndInput = 2028,
    ShowText = 2030,
};

// What the edit answers to a key.
enum class ImeKeyAnswer : LRESULT {
    Entered = 0,
    Unknown = 1,
    Moved = 200,
};

inline constexpr UINT kImeRecordTimeoutMs = 2000;

}  // namespace ostra
