#include "single_instance.h"

namespace havrel {
namespace {

constexpr ULONG_PTR kCopyDataCommandLine = 0x4801;
constexpr DWORD kLookAgainMs = 50;
constexpr UINT kHandOverTimeoutMs = 30000;

// True when the first start took the line. One that is closing refuses it.
bool HandOver(HWND first, std::wstring_view commandLine) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(first, &process);
    ::AllowSetForegroundWindow(process);

    std::wstring text(commandLine);
    COPYDATASTRUCT data{kCopyDataCommandLine, text.size() * sizeof(wchar_t), text.data()};
    DWORD_PTR taken = FALSE;
    return ::SendMessageTimeoutW(first, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                 SMTO_NORMAL, kHandOverTimeoutMs, &taken) != 0 &&
           taken != FALSE;
}

}  // namespace

win::UniqueHandle BecomeFirstOrHandOver(std::wstring_view commandLine) {
    win::UniqueHandle mutex(::CreateMutexW(nullptr, FALSE, L"HavrelMainProgram"));
    // An owner without a window, or one that refuses the line, is still starting or about to end.
    while (::WaitForSingleObject(mutex.get(), kLookAgainMs) == WAIT_TIMEOUT) {
        const HWND first = ::FindWindowW(kMainWindowClass, nullptr);
        if (first && HandOver(first, commandLine)) {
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
