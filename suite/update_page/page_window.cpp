#include "page_window.h"

#include <cstdlib>

#include <kitbay/exports.h>

#include "click_listener.h"
#include "suite_files.h"
#include "win/library.h"

namespace havrel {
namespace {

constexpr WORD kCloseButton = 60001;
constexpr WORD kInstallerPlace = 60002;
constexpr UINT kLookIntervalMs = 500;
// Long enough to see the full bar, and for the module to start the tool.
constexpr UINT kLingerMs = 2000;

win::ComPtr<IToviElement> Find(const win::ComPtr<IToviElement>& root, WORD id) {
    win::ComPtr<IToviElement> child;
    root->FindChild(id, TRUE, child.GetAddressOf());
    return child;
}

}  // namespace

bool PageWindow::Open(const PageRequest& request) {
    if (!engine_.Load() || !LoadInstaller(request.ids) ||
        !Create({.className = L"OstraKitbayUpdatePage",
                 .title = L"Havrel",
                 .style = WS_POPUP | WS_SYSMENU,
                 .exStyle = WS_EX_APPWINDOW,
                 .parent = ::IsWindow(request.parent) ? request.parent : nullptr}) ||
        !BuildContent(request.update ? Kitbays::kModeUpdating : Kitbays::kModeInstallPrompt)) {
        return false;
    }
    if (const auto [x, y] = request.position; x < 0 || y < 0) {
        win::CenterWindow(Handle());
    } else {
        ::SetWindowPos(Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    ::ShowWindow(Handle(), SW_SHOW);
    ::UpdateWindow(Handle());

    if (request.update) {
        installer_->Install(this, 0);
    } else if (!installer_->IsInstalled()) {
        // The prompt starts the install by itself, and tells nobody.
        Arm(Timer::LookForTool, kLookIntervalMs);
    }
    return true;
}

bool PageWindow::LoadInstaller(const std::wstring& ids) {
    const HMODULE kitbay = LoadSuiteLibrary(LR"(Utils\Kitbay.dll)");
    auto* const installTool =
        win::FindExport<decltype(ExternalZefaInstallTool)>(kitbay, "ExternalZefaInstallTool");
    auto* const create =
        win::FindExport<decltype(CreateToolInstaller)>(kitbay, "CreateToolInstaller");
    if (installTool && create) {
        // Without an id this only starts the module, and so that nobody takes it for a page.
        installTool(nullptr, FALSE);
        installer_ = create(ids.c_str(), 0);
    }
    return installer_ != nullptr;
}

bool PageWindow::BuildContent(const wchar_t* mode) {
    page_ = engine_.BuildInto(Handle(), LR"(UpdatePage\UpdatePage.xml)");
    win::ComPtr<IToviElement> root;
    if (!page_ || FAILED(page_->GetRoot(root.GetAddressOf()))) {
        return false;
    }
    page_->Finish(tovi::kFinishLayoutAndPaint);
    const auto place = Find(root, kInstallerPlace);
    if (!installer_->GetUI()->ShowInstaller(engine_.Host(), place.Get(), nullptr, mode)) {
        return false;
    }
    for (const WORD id :
         {kCloseButton, Kitbays::kFailedCloseButton, Kitbays::kInstallCancelButton}) {
        if (const auto button = Find(root, id)) {
            ListenForClicks(*button.Get(),
                            [this](WORD) { ::PostMessageW(Handle(), WM_CLOSE, 0, 0); });
        }
    }
    return true;
}

void PageWindow::Arm(Timer timer, UINT milliseconds) {
    ::SetTimer(Handle(), static_cast<UINT_PTR>(timer), milliseconds, nullptr);
}

void PageWindow::OnTimer(Timer timer) {
    if (timer == Timer::Close) {
        ::DestroyWindow(Handle());
    } else if (installer_->IsInstalled()) {
        ::KillTimer(Handle(), static_cast<UINT_PTR>(timer));
        Arm(Timer::Close, kLingerMs);
    }
}

win::MessageResult PageWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_TIMER:
        OnTimer(static_cast<Timer>(wParam));
        return 0;
    case WM_DESTROY:
        installer_->Release();
        ::PostQuitMessage(EXIT_SUCCESS);
        return 0;
    default:
        return std::nullopt;
    }
}

void PageWindow::OnState(Kitbays::InstallState state, LPARAM) {
    if (state == Kitbays::InstallState::Installed) {
        Arm(Timer::Close, kLingerMs);
    }
}

}  // namespace havrel
