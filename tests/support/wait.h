#pragma once

#include <chrono>
#include <functional>

namespace test {

// Dispatches the messages that are waiting for this thread.
void PumpMessages();

// Dispatches messages until the condition holds. False when it still does not after the time-out,
// which is generous because only a failing test waits for it.
[[nodiscard]] bool WaitFor(const std::function<bool()>& condition,
                           std::chrono::milliseconds timeout = std::chrono::seconds(30));

// Gives the case its two minutes anew. For one that is long because it takes many steps.
void RestartTimeLimit();

}  // namespace test
