// Prompts that the module shows on its own initiative.
#pragma once

#include <optional>
#include <string_view>

#include "toviui/message_box.h"

namespace kitbay {

class CKitbayMsgBox {
public:
    // Only while the catalogue page is visible, no other prompt is up and no tile is dragged.
    static bool CanShow();
};

// A message box over the page's host window, under the product's name. Nothing when the gate is
// closed.
std::optional<MessageBoxResult> ShowPrompt(std::wstring_view text, UINT flags,
                                           std::wstring_view linkText = {},
                                           std::wstring_view firstButtonText = kOkButtonText);

// The same for what the user must learn whenever it comes, such as the outcome of a delete that
// they confirmed: the prompt waits for the gate to open, also while the page is hidden, and shows
// after those that waited before it. UI thread only.
void ShowPromptWhenItCan(std::wstring text, UINT flags);

}  // namespace kitbay
