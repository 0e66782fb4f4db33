// Answers the terms "x86", "x64", "arm64", "xp", "vista", "win7", "win8", "win10" and "win11".

#include <string_view>

#include <ostra/common.h>

#include "win/strings.h"
#include "win/system.h"

namespace common_library {
namespace {

std::wstring_view WindowsName() {
    constexpr DWORD kFirstWindows11Build = 22000;
    const auto [major, minor, build] = win::GetWindowsVersion();
    if (major >= 10) {
        return build >= kFirstWindows11Build ? L"win11" : L"win10";
    }
    if (major < 6) {
        return L"xp";
    }
    if (minor == 0) {
        return L"vista";
    }
    return minor == 1 ? L"win7" : L"win8";
}

class SystemQuery final : public IOstraSystemQuery {
public:
    BOOL STDMETHODCALLTYPE MatchTerm(LPCWSTR term, int length) override {
        if (!term || length <= 0) {
            return FALSE;
        }
        const std::wstring_view name(term, length);
        return win::EqualsNoCase(name, WindowsName()) ||
               win::EqualsNoCase(name, win::MachineName());
    }
    BOOL STDMETHODCALLTYPE Is64Bit() override { return win::MachineName() != L"x86"; }
    BOOL STDMETHODCALLTYPE IsRemoteSession() override {
        return ::GetSystemMetrics(SM_REMOTESESSION) != 0;
    }
};

class Common final : public IOstraCommon {
public:
    void STDMETHODCALLTYPE Reserved1() override {}
    void STDMETHODCALLTYPE Reserved2() override {}
    IOstraSystemQuery* STDMETHODCALLTYPE GetSystemQuery() override { return &query_; }

private:
    SystemQuery query_;
};

}  // namespace

extern "C" IOstraCommon* WINAPI GetOstraCommonInstance() {
    static Common instance;
    return &instance;
}

}  // namespace common_library
