#pragma once

#include <string>

#include "win/window.h"

namespace samples {

// All that a sample tool shows: its icon, its name and a line that says what it is.
class ToolWindow : public win::Window {
public:
    explicit ToolWindow(std::wstring iconPath);

    bool Open(const std::wstring& title);

private:
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint() const;

    std::wstring iconPath_;
};

}  // namespace samples
