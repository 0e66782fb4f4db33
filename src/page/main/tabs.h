// The eight tabs of the catalogue page, and what each stands for.
#pragma once

#include <windows.h>

#include <array>
#include <optional>

#include "res/resource.h"
#include "toviui/element_tree.h"

namespace kitbay {

inline constexpr int kFeaturedTab = 0;
inline constexpr int kMyToolsTab = 7;
inline constexpr int kTabCount = 8;

struct TabDescriptor {
    UINT caption;  // In the string table.
    const wchar_t* statistic;
    std::optional<int> groupId;
};

inline constexpr std::array<TabDescriptor, kTabCount> kTabs{{
    {IDS_TAB_FEATURED, L"kitbay_all", 0},
    {IDS_TAB_SECURITY, L"kitbay_computersecrity", 1},
    {IDS_TAB_DATA, L"kitbay_datasafe", 6},
    {IDS_TAB_NETWORK, L"kitbay_networkopt", 2},
    {IDS_TAB_SYSTEM, L"kitbay_systemtool", 3},
    {IDS_TAB_GAMES, L"kitbay_gameopt", 4},
    {IDS_TAB_UTILITIES, L"kitbay_utilitytool", 5},
    {IDS_TAB_MY_TOOLS, L"kitbay_mytool", std::nullopt},
}};

constexpr bool IsTab(int index) {
    return index >= 0 && index < kTabCount;
}

// A tab and its section both carry the tab's index as their data value.
inline int TabOf(ElementRef tabOrSection) {
    return static_cast<int>(GetElementData(tabOrSection));
}

constexpr std::optional<int> TabOfGroup(int groupId) {
    for (int tab = 0; tab < kTabCount; ++tab) {
        if (kTabs[tab].groupId == groupId) {
            return tab;
        }
    }
    return std::nullopt;
}

}  // namespace kitbay
