// The parts of which a process has one. They belong to the UI thread and, once made, last as long
// as the process. A Get function makes its part; a Find function answers null instead.
#pragma once

namespace kitbay {

class CEntryUI;
class CMainUI;
class CMyKitbayUI;

CMainUI& GetMainUI();
CMainUI* FindMainUI();

// The view of the main page while that is built. Do not keep it across a prompt.
CMyKitbayUI* FindMyToolsView();

CEntryUI& GetEntryUI();
CEntryUI* FindEntryUI();

}  // namespace kitbay
