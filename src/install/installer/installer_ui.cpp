#include "install/installer/installer_ui.h"

#include <list>

#include "core/module_state.h"
#include "core/process_starter.h"
#include "core/settings.h"
#include "install/installer/inst_main_ui.h"
#include "install/installer/installer.h"
#include "win/border.h"
#include "win/immortal.h"
#include "win/process.h"
#include "win/strings.h"

namespace kitbay {
namespace {

// The interface has no way to close a window, so each stays until the process ends.
CInstMainUI& NewWindow() {
    static win::Immortal<std::list<CInstMainUI>> windows;
    return windows->emplace_back();
}

}  // namespace

BOOL CInstallerUI::ShowInstallPage(HWND parent, int x, int y) {
    return win::AtBorder(false, [&] { return StartPageProgram(L"Install", parent, x, y); });
}

BOOL CInstallerUI::ShowUpdatePage(HWND parent, int x, int y) {
    return win::AtBorder(false, [&] { return StartPageProgram(L"Update", parent, x, y); });
}

IToviUIPage* CInstallerUI::ShowInstaller(IToviHost* host, IToviElement* container,
                                         IHostNotify* hostNotify, LPCWSTR mode) {
    if (!host || !container) {
        return nullptr;
    }
    win::AtBorder([&] {
        ModuleState::Instance().SetHostIfAbsent(host);
        Services().Init(hostNotify);

        CInstMainUI& window = NewWindow();
        window.Init(owner_.Ids());
        window.SetContainer(win::Query<IToviContainer>(container));
        window.CreateViews();
        window.SelectInitialView(win::ViewOf(mode));
    });
    return Services().GetPageInterface();
}

bool CInstallerUI::StartPageProgram(std::wstring_view page, HWND parent, int x, int y) const {
    return ShellRun(Locator().ResolveSuitePath(settings::kUpdatePageProgram),
                    win::Format(L"-Page=%s -Parent=%d -x=%d -y=%d %s", page, HandleToLong(parent),
                                x, y, win::QuoteArgumentIfNeeded(L"-ids=" + owner_.Ids())));
}

}  // namespace kitbay
