#include "single_instance.h"

namespace havrel {
namespace {

constexpr ULONG_PTR kCopyDataCommandLine = 0x4801;
constexpr DWORD kLookAgainMs = 50;
constexpr UINT kHandOverTimeoutMs = 30000;
// A first start that neither takes the line nor ends is hung: a later start does not wait for ever.
constexpr ULONGLONG kLongestWaitToBeFirstMs = 60000;

// True when the first start took the line. One that is closing refuses it.
bool HandOver(HWND first, std::wstring_view commandLine) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(first, &process);
    ::AllowSetForegroundWindow(process);

    std::wstring text(commandLine);
    COPYDATASTRUCT data{kCopyDataCommandLine, text.size() * sizeof(wchar_t), text.data()};
    DWORD_PTR taken = FALSE;
    if (::SendMessageTimeoutW(first, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                              kHandOverTimeoutMs, &taken) == 0) {
        // A first start that is only slow may still obey it: handing it over again could run the
        // command twice.
        return ::GetLastError() == ERROR_TIMEOUT;
    }
    return taken != FALSE;
}

}  // namespace

win::UniqueHandle BecomeFirstOrHandOver(std::wstring_view commandLine) {
    win::UniqueHandle mutex(::CreateMutexW(nullptr, FALSE, L"HavrelMainProgram"));
    // An owner without a window, or one that refuses the line, is still starting or about to end.
    const ULONGLONG giveUp = ::GetTickCount64() + kLongestWaitToBeFirstMs;
    while (::WaitForSingleObject(mutex.get(), kLookAgainMs) == WAIT_TIMEOUT) {
        const HWND first = ::FindWindowW(kMainWindowClass, nullptr);
        if ((first && HandOver(first, commandLine)) || ::GetTickCount64() > giveUp) {
            return nullptr;
        }
    }
    return mutex;
}

std::optional<std::wstring> HandedOverLine(const COPYDATASTRUCT& data) {
    if (data.dwData != kCopyDataCommandLine) {
        return std::nullopt;
    }
    const auto* const text = static_cast<const wchar_t*>(data.lpData);
    return text ? std::wstring(text, data.cbData / sizeof(wchar_t)) : std::wstring();
}

}  // namespace havrel
