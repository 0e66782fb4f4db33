#include "page/commands/admin_ban.h"

#include <ostra/software_manager.h>

#include "core/library_loader.h"
#include "core/settings.h"
#include "core/suite_paths.h"
#include "win/path.h"

namespace kitbay {

bool IsToolBannedByAdmin(const std::wstring& toolName) {
    static LazyExport<ostra::IsToolBannedProc> probe("IsKitbayFiter");
    auto* const isBanned = probe.Find([] {
        return SafeLoadLibrary(win::JoinPath(GetSuiteDir(), settings::kSoftwareManagerLibrary));
    });
    const ostra::ToolBanQuery query{.name = toolName.c_str()};
    return isBanned && isBanned(&query) != 0;
}

}  // namespace kitbay
