#include "toviui/prompt.h"

#include <deque>
#include <string>
#include <utility>

#include "core/dispatch.h"
#include "core/module_state.h"
#include "core/settings.h"
#include "win/immortal.h"

namespace kitbay {
namespace {

class WaitingPrompts {
public:
    static WaitingPrompts& Instance() {
        static win::Immortal<WaitingPrompts> prompts;
        return *prompts;
    }

    void Add(std::wstring text, UINT flags) {
        waiting_.push_back({std::move(text), flags});
        ShowWhatCan();
    }

private:
    struct Waiting {
        std::wstring text;
        UINT flags;
    };

    // A prompt runs a loop of its own, in which the timer comes again.
    void ShowWhatCan() {
        while (!showing_ && !waiting_.empty() && CKitbayMsgBox::CanShow()) {
            const Waiting next = std::move(waiting_.front());
            waiting_.pop_front();
            showing_ = true;
            ShowPrompt(next.text, next.flags);
            showing_ = false;
        }
        if (waiting_.empty()) {
            retry_.Stop();
        } else if (!retry_.IsRunning()) {
            retry_.Start(kRetryMs, [] { Instance().ShowWhatCan(); });
        }
    }

    static constexpr UINT kRetryMs = 250;

    std::deque<Waiting> waiting_;
    bool showing_ = false;
    DispatcherTimer retry_;
};

}  // namespace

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

void ShowPromptWhenItCan(std::wstring text, UINT flags) {
    WaitingPrompts::Instance().Add(std::move(text), flags);
}

}  // namespace kitbay
