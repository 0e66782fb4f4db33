#include "install/install_listing.h"

#include "catalog/state_broadcaster.h"
#include "catalog/tool_catalog.h"
#include "install/tool_removal.h"
#include "toviui/prompt.h"
#include "win/strings.h"

namespace kitbay {

void ListThenInstall(const ToolInfo& tool, const std::function<void()>& show,
                     std::function<void()> install) {
    CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
    if (!store || store->ContainsInstalled(tool.IDS)) {
        show();
        install();
        return;
    }
    const ListChange listing = store->EnsureInstalled(tool);
    show();
    InstallOnceListed(tool, listing, std::move(install), [](const std::wstring& text) {
        ShowPromptWhenItCan(text, MB_OK | MB_ICONWARNING);
    });
}

void InstallOnceListed(const ToolInfo& tool, const ListChange& listing,
                       std::function<void()> install, void (*tell)(const std::wstring& text)) {
    listing.ThenOnUiThread([&tool, install = std::move(install), tell](bool stored) {
        // A removal that began meanwhile is the last word on the tool, also one that has taken it
        // off the list already.
        const CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
        const bool removed =
            IsBeingRemoved(tool.IDS) || (store && !store->ContainsInstalled(tool.IDS));
        if (stored && !removed) {
            install();
            return;
        }
        CStateBroadcaster::Instance().Notify(tool.IDS, StateCode::Normal);
        if (!stored) {
            tell(NotListedText(tool));
        }
    });
}

std::wstring NotListedText(const ToolInfo& tool) {
    return win::Format(L"%s安装过程中出现问题，请重试！", tool.Name);
}

void SayIfNotStored(const ListChange& change) {
    change.ThenOnUiThread([](bool stored) {
        if (!stored) {
            ShowPromptWhenItCan(L"我的工具未能保存，请稍后重试！", MB_OK | MB_ICONWARNING);
        }
    });
}

}  // namespace kitbay
