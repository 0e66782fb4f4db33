#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "install/installer/inst_base_view.h"
#include "install/installer/installer.h"
#include "install/installer/timer_helper.h"

namespace kitbay {

enum class InstViewId {
    Installing = 1,
    Failed = 2,
    InstallPrompt = 3,
    Updating = 4,
    UninstallPrompt = 6
};

// The installer window: shows one of five views of a tool inside another program's container, and
// follows that tool's install.
class CInstMainUI final : public CInstBaseView, private IKitbayAsyncNotify, private CTimerHelper {
public:
    ~CInstMainUI() override;

    void Init(const std::wstring& ids);
    // Does nothing without a container, and the second time.
    void CreateViews();
    void SelectInitialView(std::wstring_view mode);
    void SwitchView(InstViewId id, bool install);

    // Null when the catalogue lacks it.
    const ToolInfo* Tool() const { return installer_.Tool(); }
    // Puts the tool's name in place of the first "%s" of the element's text.
    void FillInName(ElementRef text) const;
    // Does not wait for the executor, and starts the time limit. False, and nothing started, while
    // the process is taking the tool off.
    bool StartInstall();

private:
    using CInstBaseView::OnProgress;
    using CInstBaseView::OnState;

    void OnProgress(const std::wstring& id, int percent) override;
    void OnState(const std::wstring& id, InstallState state) override;
    void OnExecutorExit(const ExecutorEnd& end) override;
    void OnTimer() override;

    CInstBaseView* CurrentView() const;

    CInstaller installer_;
    std::map<InstViewId, std::unique_ptr<CInstBaseView>> views_;
    std::optional<InstViewId> current_;
    bool timedOut_ = false;
    bool installing_ = false;  // As the tool's latest report says.
};

}  // namespace kitbay
