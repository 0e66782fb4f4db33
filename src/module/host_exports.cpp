// The exports through which a host program shows the module's pages.
#include <memory>

#include <kitbay/bottom_panel.h>
#include <kitbay/page.h>

#include "catalog/tool_catalog.h"
#include "core/editions.h"
#include "core/engine_library.h"
#include "core/locks.h"
#include "core/module_state.h"
#include "module/kitbay_app.h"
#include "page/bottom/bottom_panel_ui.h"
#include "page/entry/entry_ui.h"
#include "page/main/main_ui.h"
#include "page/pages.h"
#include "page/standalone/main_dlg.h"
#include "toviui/element_tree.h"
#include "win/border.h"
#include "win/immortal.h"
#include "win/strings.h"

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

IToviUIPage* WINAPI GetKitbayEntry(IToviHost* host, IToviElement* container,
                                   IHostNotify* hostNotify) {
    InitPreCreateUI(host, container, hostNotify);
    win::AtBorder([&] {
        LoadMainThreadClub();
        ModuleState::Instance().NoteEntryPlace(GetElementId(container));
        CEntryUI& strip = GetEntryUI();
        strip.SetParent(win::Query<IToviContainer>(container));
        strip.Create();
    });
    return &CKitbayApp::Instance();
}

void __cdecl ChangeControlTheme(LPCWSTR theme) {
    win::AtBorder([theme] {
        const std::wstring folder(win::ViewOf(theme));
        GetEntryUI().ApplySkin(folder);
        ModuleState::Instance().SetThemeName(folder);
    });
}
