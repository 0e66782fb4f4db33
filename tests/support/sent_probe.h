// A window of the test's thread that tells whether that thread serves what is sent to it.
#pragma once

#include <windows.h>

#include <functional>

namespace test {

// Runs `served` when another thread sends WM_APP to its window.
class SentProbe {
public:
    explicit SentProbe(std::function<void()> served);
    SentProbe(const SentProbe&) = delete;
    SentProbe& operator=(const SentProbe&) = delete;
    ~SentProbe();

    HWND Window() const { return window_; }
    // For another thread: true when the window's thread served the message within the time.
    bool Send(DWORD timeoutMs) const;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::function<void()> served_;
    HWND window_ = nullptr;
};

}  // namespace test
