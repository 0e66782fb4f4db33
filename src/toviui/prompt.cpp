#include "toviui/prompt.h"

#include "core/module_state.h"
#include "core/settings.h"

namespace kitbay {

bool CKitbayMsgBox::CanShow() {
    // A prompt disables its owner, which keeps a second one away.
    return ::IsWindowEnabled(GetPageHostWindow()) && !ModuleState::Instance().IsBusy() &&
           Services().IsPageVisible();
}

std::optional<MessageBoxResult> ShowPrompt(std::wstring_view text, UINT flags,
                                           std::wstring_view linkText,
                                           std::wstring_view firstButtonText) {
    if (!CKitbayMsgBox::CanShow()) {
        return std::nullopt;
    }
    return ShowMessageBox(GetPageHostWindow(), settings::kProductName, text, flags, linkText,
                          firstButtonText);
}

}  // namespace kitbay
