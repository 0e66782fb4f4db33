#include "module/kitbay_app.h"

#include <utility>

#include "catalog/recent_tools.h"
#include "catalog/tool_catalog.h"
#include "core/engine_library.h"
#include "core/module_state.h"
#include "install/executor_client.h"
#include "module/theme_registration.h"
#include "page/commands/page_command.h"
#include "page/entry/entry_ui.h"
#include "page/main/main_ui.h"
#include "page/pages.h"
#include "page/reminder/update_tip.h"
#include "page/stored_lists.h"
#include "win/border.h"
#include "win/immortal.h"
#include "win/library.h"
#include "win/strings.h"

namespace kitbay {
namespace {

void ShowMainPage(bool show) {
    win::AtBorder([show] {
        if (CMainUI* page = FindMainUI()) {
            page->Show(show);
        }
    });
}

}  // namespace

CKitbayApp& CKitbayApp::Instance() {
    static win::Immortal<CKitbayApp> instance;
    return *instance;
}

void CKitbayApp::Init(IHostNotify* hostNotify) {
    const _BaseModule::CAutoLocker lock(initLock_);
    if (std::exchange(initialised_, true)) {
        return;
    }
    win::PinThisModule();
    CRecentTools::Instance().Load();
    ModuleState::Instance().SetHostNotify(hostNotify);
    RegisterModuleTheme();
    RegisterDefaultTheme();
    LoadMainThreadClub();
    CToolCatalog::Instance().Init();
    CExecutorClient::Instance().Init();
}

bool CKitbayApp::IsInitialised() {
    const _BaseModule::CAutoLocker lock(initLock_);
    return initialised_;
}

void CKitbayApp::OnCatalogLoaded() {
    CExecutorClient::Instance().Register();
    const bool listChanged = CToolCatalog::Instance().SeedInstalledTools();
    // Before the page, whose shortcut row follows what the strip leaves of the list.
    if (CEntryUI* strip = FindEntryUI()) {
        strip->SyncWithCatalog();
    }
    if (CMainUI* page = FindMainUI()) {
        page->OnCatalogLoaded(listChanged);
    }
    CKitbayUpdateTip::Instance().ShowPendingNotice();
}

HWND CKitbayApp::GetPageHostWindow() {
    if (CMainUI* page = FindMainUI()) {
        return page->GetHostWnd();
    }
    if (CEntryUI* strip = FindEntryUI()) {
        return strip->GetHostWnd();
    }
    return ModuleState::Instance().FallbackOwner();
}

bool CKitbayApp::IsPageVisible() {
    const CMainUI* page = FindMainUI();
    return page && page->IsPageVisible();
}

void CKitbayApp::ReportShowFunction(bool myTools, bool select) {
    ModuleState::Instance().NotifyShowFunction();
    if (CMainUI* page = FindMainUI(); page && select) {
        page->SelectView(myTools ? kMyToolsTab : kFeaturedTab);
    }
}

void CKitbayApp::SelectMyTools() {
    if (CMainUI* page = FindMainUI()) {
        page->SelectView(kMyToolsTab);
    }
}

void CKitbayApp::AddMyTool(const std::wstring& ids, NewTileState state) {
    CMyKitbayUI* view = FindMyToolsView();
    const ToolInfo* tool = CToolCatalog::Instance().FindTool(ids);
    if (view && tool) {
        const bool installing = state == NewTileState::Installing;
        view->AddTool(*tool, installing ? TileState::Installing : TileState::Normal);
    }
}

bool CKitbayApp::HasMyToolTile(const std::wstring& ids) {
    const CMyKitbayUI* view = FindMyToolsView();
    return view && view->FindTileById(ids);
}

void CKitbayApp::RequestDelete(const std::wstring& ids) {
    if (CMyKitbayUI* view = FindMyToolsView()) {
        view->RequestDelete(ids);
    }
}

void CKitbayApp::OnListsChangedElsewhere() {
    FollowStoredListsSoon();
}

BOOL CKitbayApp::Show(LPARAM, LPARAM) {
    ShowMainPage(true);
    return TRUE;
}

BOOL CKitbayApp::Hide(LPARAM, LPARAM) {
    ShowMainPage(false);
    return TRUE;
}

BOOL CKitbayApp::OnPageCommand(LPCWSTR commandLine, LPARAM, LPARAM) {
    return win::AtBorder(false,
                         [&] { return HandlePageCommand(std::wstring(win::ViewOf(commandLine))); });
}

void CKitbayApp::NotifyHostIfVisible(LPARAM) {
    win::AtBorder([this] {
        if (IsPageVisible()) {
            GetMainUI().NotifyHostShown();
        }
    });
}

void CKitbayApp::OnShutdown() {
    win::AtBorder([] { CExecutorClient::Instance().StopWatching(); });
}

}  // namespace kitbay
