#pragma once

#include <memory>
#include <string>

#include <kitbay/bottom_panel.h>
#include <kitbay/page.h>

namespace havrel {

// Kitbay.dll, as a host sees it. Without the library, or one of its exports, the place that it
// would have filled stays empty.
class KitbayModule {
public:
    struct Places {
        IToviContainer* page;
        IToviContainer* entryStrip;
        IToviContainer* bottomPanel;
    };

    void Load(IToviHost* host, IHostNotify* hostNotify, const Places& places);
    void Shutdown();

    // In a recent enough suite the module leaves the page's place empty and has a window for it.
    bool HasOwnWindow() const { return hasOwnWindow_; }

    void ShowPage();
    void HidePage();
    void RemindOfVisiblePage();
    void Command(const std::wstring& line);
    void ChangeSkin(const std::wstring& folder);

private:
    struct PanelDeleter {
        void operator()(IBottomPanelUI* panel) const { panel->Destroy(); }
    };

    HMODULE library_ = nullptr;
    IToviUIPage* page_ = nullptr;
    std::unique_ptr<IBottomPanelUI, PanelDeleter> bottomPanel_;
    bool hasOwnWindow_ = false;
};

}  // namespace havrel
