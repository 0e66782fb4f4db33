#include "install/installer/progress_view.h"

#include "catalog/tool_info.h"
#include "toviui/elements.h"

namespace kitbay {
namespace {

// A sliver of the bar shows that work has begun.
constexpr int kFirstPercent = 1;
constexpr int kFullPercent = 100;

}  // namespace

CProgressView::CProgressView(CInstMainUI& window, const Kind& kind)
    : window_(window), installs_(kind.installs) {
    root_ = FindChildElement<IToviContainer>(window.GetRoot(), kind.root);
    SetContainer(window.GetRoot());
    window.FillInName(FindChildElement<IToviText>(root_, kind.title));
    if (const ToolInfo* tool = window.Tool()) {
        SetImagePath(FindChildElement<IToviImage>(root_, kind.icon), tool->IconPath);
    }
    bar_ = FindChildElement<IToviImage>(root_, kind.bar);
    SetProgress(kFirstPercent);
}

void CProgressView::Start(bool install) {
    if (install && installs_) {
        SetProgress(kFirstPercent);
        if (!window_.StartInstall()) {
            window_.SwitchView(InstViewId::Failed, false);
        }
    }
}

void CProgressView::OnState(InstallState state) {
    if (state == InstallState::Installed) {
        SetProgress(kFullPercent);
    } else if (state == InstallState::Failed) {
        window_.SwitchView(InstViewId::Failed, false);
    }
}

void CProgressView::SetProgress(int percent) const {
    const RECT whole = GetElementRect(root_);
    RECT bar = GetElementRect(bar_);
    bar.left = whole.left;
    // The percentage is another process's word, and may be anything.
    bar.right =
        static_cast<LONG>(whole.left + LONGLONG{win::Width(whole)} * percent / kFullPercent);
    SetElementRect(bar_, bar);
    Refresh();
}

}  // namespace kitbay
