#pragma once

#include "install/async_notify.h"
#include "toviui/element_ref.h"

namespace kitbay {

// What the installer window and its views share: a root element that fills a container.
class CInstBaseView {
public:
    CInstBaseView() = default;
    CInstBaseView(const CInstBaseView&) = delete;
    CInstBaseView& operator=(const CInstBaseView&) = delete;
    virtual ~CInstBaseView() = default;

    void SetContainer(ComPtr<IToviContainer> container);
    const ComPtr<IToviContainer>& GetRoot() const { return root_; }
    void Refresh() const;

    // The view has been switched to. `install` asks it to start the tool's install.
    virtual void Start(bool /*install*/) {}
    virtual void OnProgress(int /*percent*/) {}
    virtual void OnState(InstallState /*state*/) {}

protected:
    void FillContainer() const;

    ComPtr<IToviContainer> root_;
    ComPtr<IToviContainer> container_;
};

}  // namespace kitbay
