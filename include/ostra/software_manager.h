// The export of the suite's software-manager library, which its users look up at run time.
#pragma once

#include <windows.h>

namespace ostra {

struct ToolBanQuery {
    UINT32 size = sizeof(ToolBanQuery);
    LPCWSTR name = nullptr;  // As people read it, not the tool's id.
};
static_assert(sizeof(ToolBanQuery) == 8);

// "IsKitbayFiter": non-zero when the administrator has banned the tool.
using IsToolBannedProc = BYTE __cdecl(const ToolBanQuery* query);

}  // namespace ostra
