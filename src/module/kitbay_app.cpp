#include "module/kitbay_app.h"

#include <utility>

#include "catalog/recent_tools.h"
#include "catalog/tool_catalog.h"
#include "core/engine_library.h"
#include "core/module_state.h"
#include "install/executor_client.h"
#include "module/theme_registration.h"
#include "win/border.h"
#include "win/immortal.h"
#include "win/library.h"

namespace kitbay {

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

void CKitbayApp::OnCatalogLoaded() {
    CExecutorClient::Instance().Register();
    CToolCatalog::Instance().SeedInstalledTools();
}

HWND CKitbayApp::GetPageHostWindow() {
    return ModuleState::Instance().FallbackOwner();
}

bool CKitbayApp::IsPageVisible() {
    return false;
}

void CKitbayApp::ReportShowFunction(bool, bool) {
    ModuleState::Instance().NotifyShowFunction();
}

void CKitbayApp::SelectMyTools() {}

void CKitbayApp::AddMyTool(const std::wstring&, NewTileState) {}

void CKitbayApp::RequestDelete(const std::wstring&) {}

void CKitbayApp::OnShutdown() {
    win::AtBorder([] { CExecutorClient::Instance().StopWatching(); });
}

}  // namespace kitbay
