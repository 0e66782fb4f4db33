#include "support/ui_prompt.h"

#include <exception>

#include <gtest/gtest.h>

#include "support/ui_input.h"
#include "support/wait.h"
#include "win/strings.h"

namespace test {
namespace {

constexpr WORD kTitleId = 103;
constexpr WORD kMessageId = 1004;
constexpr WORD kMessagePanelId = 1014;
constexpr UINT kPollMilliseconds = 20;

}  // namespace

std::wstring Prompt::Caption() const {
    return TextOf(FindById(root, kTitleId));
}

std::wstring Prompt::Text() const {
    return TextOf(FindById(root, kMessageId));
}

Element Prompt::Control(PromptControl control) const {
    return FindById(root, static_cast<WORD>(control));
}

void Prompt::Click(PromptControl control) const {
    test::Click(Control(control));
}

PromptWatcher::PromptWatcher() {
    Create({.className = L"HavrelTestPromptWatcher", .parent = HWND_MESSAGE});
    ::SetTimer(Handle(), 1, kPollMilliseconds, nullptr);
}

PromptWatcher::~PromptWatcher() {
    EXPECT_TRUE(actions_.empty()) << actions_.size() << " expected prompt(s) never came";
}

void PromptWatcher::Answer(PromptControl control) {
    OnNext([control](const Prompt& prompt) { prompt.Click(control); });
}

void PromptWatcher::OnNext(std::function<void(const Prompt&)> action) {
    actions_.push_back(std::move(action));
}

bool PromptWatcher::WaitUntilAnswered() {
    return WaitFor([this] { return actions_.empty(); });
}

win::MessageResult PromptWatcher::HandleMessage(UINT message, WPARAM, LPARAM) {
    if (message != WM_TIMER) {
        return std::nullopt;
    }
    // An action pumps messages, so this timer goes on meanwhile.
    const Element root = FindWindowRoot(kMessagePanelId);
    if (const HWND window = WindowOf(root); window && beingAnswered_.insert(window).second) {
        ActOn({window, root});
        beingAnswered_.erase(window);
    }
    return 0;
}

void PromptWatcher::ActOn(const Prompt& prompt) {
    const std::string text = win::Narrow(texts_.emplace_back(prompt.Text()));
    if (actions_.empty()) {
        ADD_FAILURE() << "Unexpected prompt: " << text;
    } else {
        const auto action = std::move(actions_.front());
        actions_.pop_front();
        try {
            action(prompt);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        EXPECT_FALSE(::IsWindowVisible(prompt.window)) << "The prompt is still up: " << text;
    }
    if (::IsWindowVisible(prompt.window)) {
        ::SendMessageW(prompt.window, WM_CLOSE, 0, 0);
    }
}

}  // namespace test
