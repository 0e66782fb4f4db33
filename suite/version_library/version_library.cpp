// The suite is its lite edition when HKLM\SOFTWARE\Havrel has a non-zero "LiteEdition".

#include <windows.h>

#include "win/border.h"
#include "win/registry.h"

extern "C" BOOL WINAPI IsHavrelLiteVersion() {
    return win::AtBorder(false, [] {
        const auto suite = win::RegKey::Open(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Havrel)");
        return suite.ReadDword(L"LiteEdition").value_or(0) != 0;
    });
}
