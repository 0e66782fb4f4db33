// The module's modal message box.
#pragma once

#include <windows.h>

#include <string_view>

namespace kitbay {

enum class MessageBoxResult : int {
    Failed = -1,  // The box could not be built, and nothing was shown.
    FirstButton = 1,
    Cancel = 2,  // The second button, or any end of the box without an answer.
    Link = 5,
};

inline constexpr wchar_t kOkButtonText[] = L"确定";

// Runs a message loop until the box has ended. A null owner means the active window. `flags` holds
// an MB_ICON value, and MB_OK for one button or any other button set for a cancel button as well.
// An empty link or button text hides that control.
MessageBoxResult ShowMessageBox(HWND owner, std::wstring_view caption, std::wstring_view text,
                                UINT flags, std::wstring_view linkText = {},
                                std::wstring_view firstButtonText = kOkButtonText);

}  // namespace kitbay
