#pragma once

#include "core/module_services.h"
#include "core/module_state.h"

namespace kitbay {

// The services of a process in which the module object has not registered itself: there is no page.
class NoModuleServices : public IModuleServices {
public:
    virtual ~NoModuleServices() = default;

    void Init(IHostNotify*) override {}
    void OnCatalogLoaded() override {}
    IToviUIPage* GetPageInterface() override { return nullptr; }
    HWND GetPageHostWindow() override { return ModuleState::Instance().FallbackOwner(); }
    bool IsPageVisible() override { return false; }
    void ReportShowFunction(bool, bool) override {}
    void SelectMyTools() override {}
    void AddMyTool(const std::wstring&, NewTileState) override {}
    bool HasMyToolTile(const std::wstring&) override { return false; }
    void RequestDelete(const std::wstring&) override {}
    void OnListsChangedElsewhere() override {}
};

}  // namespace kitbay
