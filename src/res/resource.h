// The ids of the library's resources. These are macros because the resource compiler reads them.
#pragma once

#define IDI_KITBAY 1

// Empty dialogs that host a page of the UI engine.
#define IDD_POPUP 5
#define IDD_MESSAGE_BOX 106

// The captions of the eight tabs.
