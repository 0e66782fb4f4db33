#pragma once

#include "install/installer/inst_main_ui.h"

namespace kitbay {

// The installing view and the updating view: the tool's icon, a title and a progress bar.
class CProgressView final : public CInstBaseView {
public:
    // The numbers are element ids.
    struct Kind {
        InstViewId id;
        WORD root;
        WORD title;
        WORD icon;
        WORD bar;
        bool installs;  // Else it only follows an install that somebody else starts.
    };

    CProgressView(CInstMainUI& window, const Kind& kind);

    void Start(bool install) override;
    void OnProgress(int percent) override { SetProgress(percent); }
    void OnState(InstallState state) override;

private:
    void SetProgress(int percent) const;

    CInstMainUI& window_;
    const bool installs_;
    ComPtr<IToviImage> bar_;
};

}  // namespace kitbay
