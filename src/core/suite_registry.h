// What the module and the suite keep in the registry.
#pragma once

#include <windows.h>

#include <string>

#include "win/registry.h"

namespace kitbay {

enum class KeyAccess { Read, Write };

// The module's own key, which holds the user's lists. Writing makes it when it is missing.
win::RegKey OpenModuleKey(KeyAccess access = KeyAccess::Read, HKEY root = HKEY_LOCAL_MACHINE);

// Empty when the value is missing.
std::wstring ReadHklmString(const std::wstring& key, const std::wstring& name);

// The folder that a program has registered in App Paths, without a trailing backslash, or empty.
std::wstring ReadAppFolder(const std::wstring& program);

// A one-shot mark: the next page command must not add its tool to the user's list.
DWORD GetForceUpdateDate(HKEY root = HKEY_LOCAL_MACHINE);
void SetForceUpdateDate(HKEY root, DWORD value);

// Whether an administrator hides the software manager.
bool GetHideWaredenFlag();
bool IsSpeedEdition();

}  // namespace kitbay
