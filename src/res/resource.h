// The ids of the library's resources. These are macros because the resource compiler reads them.
#pragma once

#define IDI_KITBAY 1

// Empty dialogs that host a page of the UI engine.
#define IDD_POPUP 5
#define IDD_MESSAGE_BOX 106

// The captions of the eight tabs.
#define IDS_TAB_FEATURED 113
#define IDS_TAB_SECURITY 114
#define IDS_TAB_NETWORK 115
#define IDS_TAB_SYSTEM 116
#define IDS_TAB_GAMES 117
#define IDS_TAB_UTILITIES 118
#define IDS_TAB_MY_TOOLS 119
#define IDS_TAB_DATA 120
