// Stands in for the executor: a program that only waits, and a window that takes every task but
// those of the tools that it is told to refuse, as a slow executor does not take them.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "win/window.h"

namespace test {

class ExecutorStandIn : win::Window {
public:
    // Puts the waiting program in the executor's place in the suite.
    explicit ExecutorStandIn(std::set<std::wstring> refused = {});

    // The tools whose tasks the window took, in order.
    const std::vector<std::wstring>& Tasks() const { return tasks_; }

private:
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const std::set<std::wstring> refused_;
    std::vector<std::wstring> tasks_;
};

}  // namespace test
