// Stands in for the executor: a program that only waits, and a window that takes every task.
#pragma once

#include <string>
#include <vector>

#include "win/window.h"

namespace test {

class ExecutorStandIn : win::Window {
public:
    // Puts the waiting program in the executor's place in the suite.
    ExecutorStandIn();

    // The tools whose tasks the window was given, in order.
    const std::vector<std::wstring>& Tasks() const { return tasks_; }

private:
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::vector<std::wstring> tasks_;
};

}  // namespace test
