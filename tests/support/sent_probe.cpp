/*
 * Tells whether a thread handles sent messages, by way of a message-only window that the thread
 * creates. Send, called from another thread, gets its answer only when the window's thread lets
 * Proc run, and Proc then calls `served_`.
 */
#include "support/sent_probe.h"

namespace test {

SentProbe::SentProbe(std::function<void()> served) : served_(std::move(served)) {
    WNDCLASSW type{};
    type.lpfnWndProc = Proc;
    type.lpszClassName = L"KitbayTestSentProbe";
    ::RegisterClassW(&type);
    // `this` travels to WM_NCCREATE, where Proc stores it in the window. The probe must therefore
    // stay at its address, and be destroyed on the thread that made it.
    window_ = ::CreateWindowExW(0, type.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                nullptr, this);
}

SentProbe::~SentProbe() {
    ::DestroyWindow(window_);
}

bool SentProbe::Send(DWORD timeoutMs) const {
    DWORD_PTR unused = 0;
    // Zero means that the time ran out or the sending failed.
    return ::SendMessageTimeoutW(window_, WM_APP, 0, 0, SMTO_NORMAL, timeoutMs, &unused) != 0;
}

LRESULT CALLBACK SentProbe::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        ::SetWindowLongPtrW(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    } else if (message == WM_APP) {
        if (auto* probe =
                reinterpret_cast<SentProbe*>(::GetWindowLongPtrW(window, GWLP_USERDATA))) {
            probe->served_();
        }
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace test
