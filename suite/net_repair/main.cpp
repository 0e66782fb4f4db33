// The tool that the prompt after a failed install links to. This one only says whether Windows has
// a network connection.

#include <windows.h>

#include <wininet.h>

#include <cstdlib>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    DWORD kind = 0;
    const bool connected = ::InternetGetConnectedState(&kind, 0);
    ::MessageBoxW(
        nullptr,
        connected ? L"网络连接正常，请稍后重新安装。" : L"未发现网络连接，请检查网线或无线网络。",
        L"网络修复", connected ? MB_ICONINFORMATION : MB_ICONWARNING);
    return EXIT_SUCCESS;
}
