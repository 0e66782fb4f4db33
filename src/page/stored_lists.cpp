#include "page/stored_lists.h"

#include <atomic>

#include "catalog/recent_tools.h"
#include "catalog/tool_catalog.h"
#include "core/dispatch.h"
#include "core/module_state.h"
#include "core/settings.h"
#include "page/entry/entry_ui.h"
#include "page/my_tools/my_kitbay_ui.h"
#include "page/pages.h"
#include "win/immortal.h"
#include "win/key_watch.h"

namespace kitbay {
namespace {

// A follow that is queued and has not begun yet covers every change made before it begins.
std::atomic<bool> followQueued{false};

void FollowQueued() {
    followQueued = false;
    FollowStoredLists();
}

void QueueFollow() {
    if (!followQueued.exchange(true) && !PostToUiThread(FollowQueued)) {
        followQueued = false;
    }
}

// The part that starts the watch was built from the lists as they were read before the watch
// asked, so they are read once more as soon as it has.
struct ListsWatch {
    ListsWatch() { QueueFollow(); }

    win::KeyWatch watch{HKEY_LOCAL_MACHINE, settings::kModuleKey, QueueFollow};
};

}  // namespace

void FollowStoredLists() {
    CEntryToolStore* const store = CToolCatalog::Instance().GetEntryStore();
    if (!store) {
        return;
    }
    // A drag changes the lists in their turn, so what it stores is judged against them as they
    // are, and the strip holds nothing that is dragged.
    store->Refresh();
    CRecentTools::Instance().Load();
    if (CEntryUI* const strip = FindEntryUI()) {
        strip->MatchStore();
    }
    // A rebuild would take the dragged tile or shortcut away; the drop follows again.
    if (ModuleState::Instance().IsBusy()) {
        return;
    }
    if (CMyKitbayUI* const view = FindMyToolsView()) {
        view->MatchStore();
    }
}

void FollowStoredListsSoon() {
    if (FindEntryUI() || FindMyToolsView()) {
        QueueFollow();
    }
}

void WatchStoredLists() {
    // Programs that only call the exports show no lists, and so watch nothing.
    static const win::Immortal<ListsWatch> watch;
}

}  // namespace kitbay
