// Starts files as the shell would. Unlike a full suite's library it does not lower their rights.

#include <windows.h>

#include <shellapi.h>

#include <ostra/util.h>

namespace util_library {
namespace {

BOOL WINAPI ShellOpen(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder,
                      int showCommand) {
    constexpr INT_PTR kLastErrorCode = 32;
    const HINSTANCE result = ::ShellExecuteW(owner, verb, file, parameters, folder, showCommand);
    return reinterpret_cast<INT_PTR>(result) > kLastErrorCode;
}

}  // namespace

extern "C" int WINAPI InitLibs(ostra::ExportTable* table) {
    if (!table || table->count <= ostra::kShellOpenEntry) {
        return ERROR_INSUFFICIENT_BUFFER;
    }
    ostra::ShellOpenProc* const shellOpen = ShellOpen;
    table->entries[ostra::kShellOpenEntry] = reinterpret_cast<void*>(shellOpen);
    table->count = ostra::kShellOpenEntry + 1;
    return ERROR_SUCCESS;
}

}  // namespace util_library
