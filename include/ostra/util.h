// The suite's libraries that hand out a table of plain functions, the utility library among them.
#pragma once

#include <windows.h>

namespace ostra {

inline constexpr wchar_t kUtilLibraryName[] = L"OstraUtil.dll";

struct ExportTable {
    static constexpr UINT32 kCapacity = 256;

    // The capacity on the way in, the number of entries on the way out.
    UINT32 count = kCapacity;
    void* entries[kCapacity] = {};
};
static_assert(sizeof(ExportTable) == 1028);

// "InitLibs": fills the table, and answers 0 on success.
using InitLibsProc = int WINAPI(ExportTable* table);

// The utility library's entry that starts a file without the caller's elevated rights.
inline constexpr UINT32 kShellOpenEntry = 3;
using ShellOpenProc = BOOL WINAPI(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                  LPCWSTR folder, int showCommand);

}  // namespace ostra
