#include "install/installer/inst_main_ui.h"

#include <algorithm>
#include <utility>

#include "catalog/tool_info.h"
#include "core/module_state.h"
#include "install/executor_client.h"
#include "install/install_tracker.h"
#include "install/installer/progress_view.h"
#include "install/installer/prompt_view.h"
#include "install/tool_removal.h"
#include "toviui/elements.h"
#include "toviui/layout.h"
#include "win/strings.h"

namespace kitbay {
namespace {

using enum InstViewId;

constexpr CProgressView::Kind kProgressViews[] = {
    {.id = Installing, .root = 1001, .title = 2137, .icon = 2138, .bar = 2154, .installs = true},
    {.id = Updating, .root = 2166, .title = 2168, .icon = 2167, .bar = 2172, .installs = false},
};

constexpr CPromptView::Kind kPromptViews[] = {
    {.id = Failed, .root = 2147, .text = 2151, .firstButton = 2149, .installs = true},
    {.id = InstallPrompt, .root = 2156, .text = 2158, .firstButton = 2159, .installs = true},
    {.id = UninstallPrompt, .root = 2161, .text = 2163, .firstButton = 2164, .installs = false},
};

constexpr std::pair<std::wstring_view, InstViewId> kModes[] = {
    {Kitbays::kModeInstalling, Installing}, {Kitbays::kModeUninstallPrompt, UninstallPrompt},
    {Kitbays::kModeUpdating, Updating},     {Kitbays::kModeInstallPrompt, InstallPrompt},
    {Kitbays::kModeFailed, Failed},
};

}  // namespace

CInstMainUI::~CInstMainUI() {
    CInstallTracker::Instance().RemoveListener(this);
}

void CInstMainUI::Init(const std::wstring& ids) {
    installer_.Init(ids);
    CInstallTracker::Instance().AddListener(this);
}

void CInstMainUI::CreateViews() {
    if (!container_ || root_) {
        return;
    }
    root_ = LoadLayoutUnder(Locator().GetInstallerLayout(), container_);
    if (!root_) {
        return;
    }
    FillContainer();
    for (const auto& kind : kProgressViews) {
        views_[kind.id] = std::make_unique<CProgressView>(*this, kind);
    }
    for (const auto& kind : kPromptViews) {
        views_[kind.id] = std::make_unique<CPromptView>(*this, kind);
    }
}

void CInstMainUI::SelectInitialView(std::wstring_view mode) {
    const auto named = std::ranges::find_if(
        kModes, [mode](const auto& row) { return win::EqualsNoCase(row.first, mode); });
    SwitchView(named == std::end(kModes) ? Installing : named->second, true);
}

void CInstMainUI::SwitchView(InstViewId id, bool install) {
    if (id != current_) {
        for (const auto& [viewId, view] : views_) {
            SetElementVisible(view->GetRoot(), viewId == id);
        }
        if (!views_.contains(id)) {
            return;
        }
        current_ = id;
        ShowElement(container_);
    }
    CurrentView()->Start(install);
    Refresh();
}

void CInstMainUI::FillInName(ElementRef text) const {
    constexpr std::wstring_view kPlaceholder = L"%s";
    std::wstring pattern = GetElementText(text);
    if (const size_t at = pattern.find(kPlaceholder); at != pattern.npos) {
        pattern.replace(at, kPlaceholder.size(), Tool() ? Tool()->Name : L"");
        SetElementTextByType(text, pattern);
    }
}

bool CInstMainUI::StartInstall() {
    // Nothing is installed of a tool that this process is taking off.
    if (Tool() && IsBeingRemoved(Tool()->IDS)) {
        return false;
    }
    timedOut_ = false;
    SetInstallTimer();
    if (Tool()) {
        CExecutorClient::Instance().Dispatch(*Tool());
    }
    return true;
}

void CInstMainUI::OnProgress(const std::wstring& id, int percent) {
    if (installer_.IsOwnReport(id) && CurrentView()) {
        CurrentView()->OnProgress(percent);
    }
}

void CInstMainUI::OnState(const std::wstring& id, InstallState state) {
    if (!installer_.IsOwnReport(id)) {
        return;
    }
    installing_ = state == InstallState::Installing;
    if (!CurrentView()) {
        return;
    }
    if (state == InstallState::Installed) {
        KillTimer();
        // The install was only slow.
        if (std::exchange(timedOut_, false)) {
            SwitchView(Installing, false);
        }
    }
    CurrentView()->OnState(state);
}

// The executor ended without a word about the install: it crashed or was killed.
void CInstMainUI::OnExecutorExit(const ExecutorEnd& end) {
    if (Tool() && end.Ends(Tool()->IDS) && std::exchange(installing_, false)) {
        OnState(Tool()->IDS, InstallState::Failed);
    }
}

void CInstMainUI::OnTimer() {
    if (current_ == Installing) {
        timedOut_ = true;
        SwitchView(Failed, false);
    }
}

CInstBaseView* CInstMainUI::CurrentView() const {
    return current_ ? views_.at(*current_).get() : nullptr;
}

}  // namespace kitbay
