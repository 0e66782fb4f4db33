// A tool is banned when the key below has a non-zero value of the tool's name.

#include <ostra/software_manager.h>

#include "win/border.h"
#include "win/registry.h"

extern "C" BYTE __cdecl IsKitbayFiter(const ostra::ToolBanQuery* query) {
    return win::AtBorder(false, [&] {
        const auto banned =
            win::RegKey::Open(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Havrel\Enterprise\Wareden\Banned)");
        return query && query->size == sizeof *query && query->name &&
               banned.ReadDword(query->name).value_or(0) != 0;
    });
}
