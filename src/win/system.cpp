#include "win/system.h"

#include "win/library.h"

namespace win {

WindowsVersion GetWindowsVersion() {
    auto* const getVersion =
        FindExport<LONG WINAPI(OSVERSIONINFOW*)>(L"ntdll.dll", "RtlGetVersion");
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!getVersion || getVersion(&version) != 0) {
        return {};
    }
    return {version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber};
}

std::wstring_view MachineName() {
    auto* const getMachines =
        FindExport<BOOL WINAPI(HANDLE, USHORT*, USHORT*)>(L"kernel32.dll", "IsWow64Process2");
    USHORT emulated = 0;
    USHORT native = 0;
    if (getMachines && getMachines(::GetCurrentProcess(), &emulated, &native) &&
        native == IMAGE_FILE_MACHINE_ARM64) {
        return L"arm64";
    }
    auto* const isWow64 = FindExport<BOOL WINAPI(HANDLE, BOOL*)>(L"kernel32.dll", "IsWow64Process");
    BOOL wow64 = FALSE;
    return isWow64 && isWow64(::GetCurrentProcess(), &wow64) && wow64 ? L"x64" : L"x86";
}

}  // namespace win
