#include "install/install_listing.h"

#include "catalog/state_broadcaster.h"
#include "catalog/tool_catalog.h"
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
    listing.ThenOnUiThread([&tool, install = std::move(install)](bool stored) {
        if (stored) {
            install();
            return;
        }
        CStateBroadcaster::Instance().Notify(tool.IDS, StateCode::Normal);
        ShowPromptWhenItCan(NotListedText(tool), MB_OK | MB_ICONWARNING);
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
