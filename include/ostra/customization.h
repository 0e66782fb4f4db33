// The suite's UI proxy library, through which a customised suite moves its folders elsewhere.
#pragma once

#include <windows.h>

#include <unknwn.h>

// Not counted: it lives as long as the library.
struct IOstraCustomization {
    STDMETHOD_(BOOL, IsCustomized)() = 0;
    // `size` counts characters. False when the customisation does not name that folder.
    STDMETHOD_(BOOL, GetFolder)(LPCWSTR name, LPWSTR folder, DWORD size, DWORD reserved) = 0;

protected:
    ~IOstraCustomization() = default;
};

namespace ostra {

inline constexpr wchar_t kProxyLibraryName[] = L"ToviUIProxy.dll";

// "GetOstraCustomizine"
using GetCustomizationProc = IOstraCustomization* WINAPI();

}  // namespace ostra
