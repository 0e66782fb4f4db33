#pragma once

#include "toviui/element_tree.h"

namespace kitbay {

// Marks the tab list while the tabs follow the scroll position or the other way round, so that the
// follower does not lead in its turn.
class [[nodiscard]] TabSyncScope {
public:
    explicit TabSyncScope(ElementRef tabList) : tabList_(tabList.Get()) {
        SetElementData(tabList_, TRUE);
    }
    TabSyncScope(const TabSyncScope&) = delete;
    TabSyncScope& operator=(const TabSyncScope&) = delete;
    ~TabSyncScope() { SetElementData(tabList_, FALSE); }

    static bool IsActive(ElementRef tabList) { return GetElementData(tabList) == TRUE; }

private:
    ComPtr<IToviElement> tabList_;
};

}  // namespace kitbay
