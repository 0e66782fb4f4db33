// The exports through which a host program shows the module's pages.
#include <memory>

#include <kitbay/bottom_panel.h>
#include <kitbay/page.h>

#include "catalog/tool_catalog.h"
#include "core/editions.h"
#include "core/locks.h"
#include "core/module_state.h"
#include "module/kitbay_app.h"
#include "page/bottom/bottom_panel_ui.h"
#include "page/main/main_ui.h"
#include "page/pages.h"
#include "page/standalone/main_dlg.h"
#include "win/border.h"
#include "win/immortal.h"

using namespace kitbay;

BOOL WINAPI InitPreCreateUI(IToviHost* host, IToviElement* container, IHostNotify* hostNotify) {
    return win::AtBorder(FALSE, [&] {
        static win::Immortal<_BaseModule::CCriticalSection> exportLock;
        static bool initialised = false;

        const _BaseModule::CAutoLocker lock(*exportLock);
        if (!initialised && host && container) {
            initialised = true;
            ModuleState::Instance().SetHostIfAbsent(host);
            CKitbayApp::Instance().Init(hostNotify);
        }
        return initialised ? TRUE : FALSE;
    });
}

IBottomPanelUI* __cdecl CreateBottomUI() {
    return win::AtBorder(nullptr, [] { return std::make_unique<CBottomPanelUI>().release(); });
}

IToviUIPage* WINAPI GetKitbayPage(IToviHost* host, IToviElement* container,
                                  IHostNotify* hostNotify) {
    InitPreCreateUI(host, container, hostNotify);
    win::AtBorder([&] {
        if (IsZefaHost() || IsCompatHostNewUi()) {
            CMainDlg::CreateOnce();
            return;
        }
        CMainUI& page = GetMainUI();
        CToolCatalog::Instance().WaitForLoad();
        page.SetParent(win::Query<IToviContainer>(container));
        page.Create();
    });
    return &CKitbayApp::Instance();
}
