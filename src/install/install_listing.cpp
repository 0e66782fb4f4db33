#include "install/install_listing.h"

#include "catalog/tool_catalog.h"
#include "toviui/prompt.h"
#include "win/strings.h"

namespace kitbay {

Listing ListBeforeInstall(const ToolInfo& tool) {
    CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
    const Listing listing = store ? store->EnsureInstalled(tool) : Listing::AlreadyListed;
    if (listing == Listing::NotStored) {
        ShowPrompt(NotListedText(tool), MB_OK | MB_ICONWARNING);
    }
    return listing;
}

std::wstring NotListedText(const ToolInfo& tool) {
    return win::Format(L"%s安装过程中出现问题，请重试！", tool.Name);
}

}  // namespace kitbay
