#include "single_instance.h"

namespace havrel {
namespace {

constexpr ULONG_PTR kCopyDataCommandLine = 0x4801;
constexpr DWORD kLookAgainMs = 50;
constexpr UINT kHandOverTimeoutMs = 30000;

void HandOver(HWND first, std::wstring_view commandLine) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(first, &process);
    ::AllowSetForegroundWindow(process);

    std::wstring text(commandLine);
    COPYDATASTRUCT data{kCopyDataCommandLine, text.size() * sizeof(wchar_t), text.data()};
    ::SendMessageTimeoutW(first, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                          kHandOverTimeoutMs, nullptr);
}

}  // namespace

win::UniqueHandle BecomeFirstOrHandOver(std::wstring_view commandLine) {
    win::UniqueHandle mutex(::CreateMutexW(nullptr, FALSE, L"HavrelMainProgram"));
    // An owner without a window is still starting, or is about to end.
    while (::WaitForSingleObject(mutex.get(), kLookAgainMs) == WAIT_TIMEOUT) {
        if (const HWND first = ::FindWindowW(kMainWindowClass, nullptr)) {
            HandOver(first, commandLine);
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
