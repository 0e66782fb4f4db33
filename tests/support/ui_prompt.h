#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/ui_find.h"
#include "win/window.h"

namespace test {

// The element ids of what can be clicked in the module's message box.
enum class PromptControl : WORD {
    Close = 104,
    FirstButton = 1005,
    SecondButton = 1006,
    Link = 1009,
};

// A message box that is up.
struct Prompt {
    HWND window;
    Element root;

    std::wstring Caption() const;
    std::wstring Text() const;
    Element Control(PromptControl control) const;
    void Click(PromptControl control) const;
};

// Acts on this thread's message boxes from inside their modal loops. Say what to do before the
// step that opens a box. A box that nobody expected is closed and fails the case, and so does an
// answer that is left over.
class PromptWatcher : private win::Window {
public:
    PromptWatcher();
    ~PromptWatcher() override;

    // Each call is for one box, in order.
    void Answer(PromptControl control);
    // The action must end the box.
    void OnNext(std::function<void(const Prompt&)> action);

    // The messages of the boxes so far.
    const std::vector<std::wstring>& Texts() const { return texts_; }
    // For a box that opens later, from a timer or a posted call: waits until all are answered.
    [[nodiscard]] bool WaitUntilAnswered();

private:
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ActOn(const Prompt& prompt);

    std::deque<std::function<void(const Prompt&)>> actions_;
    std::set<HWND> beingAnswered_;
    std::vector<std::wstring> texts_;
};

}  // namespace test
