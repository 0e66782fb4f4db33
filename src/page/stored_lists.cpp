#include "page/stored_lists.h"

#include "catalog/recent_tools.h"
#include "catalog/tool_catalog.h"
#include "core/dispatch.h"
#include "core/module_state.h"
#include "page/entry/entry_ui.h"
#include "page/my_tools/my_kitbay_ui.h"
#include "page/pages.h"

namespace kitbay {

void FollowStoredLists() {
    CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
    // A rebuild would take the dragged tile away.
    if (!store || ModuleState::Instance().IsBusy()) {
        return;
    }
    store->Refresh();
    CRecentTools::Instance().Load();
    if (CEntryUI* const strip = FindEntryUI()) {
        strip->MatchStore();
    }
    if (CMyKitbayUI* const view = FindMyToolsView()) {
        view->MatchStore();
    }
}

void FollowStoredListsSoon() {
    if (FindEntryUI() || FindMyToolsView()) {
        PostToUiThread([] { FollowStoredLists(); });
    }
}

}  // namespace kitbay
