#pragma once

#include <string>

#include <kitbay/installer.h>

#include "engine.h"
#include "win/window.h"

namespace havrel {

struct PageRequest {
    bool update = false;
    HWND parent = nullptr;
    POINT position{};  // On the screen. A negative coordinate centres the window.
    std::wstring ids;
};

// A frame around the module's installer window. It closes once the tool is installed.
class PageWindow final : public win::Window, private IKitbayInstallCallback {
public:
    // False when the engine, the module or the tool is missing.
    bool Open(const PageRequest& request);

private:
    enum class Timer : UINT_PTR { LookForTool = 1, Close };

    bool LoadInstaller(const std::wstring& ids);
    bool BuildContent(const wchar_t* mode);
    void Arm(Timer timer, UINT milliseconds);
    void OnTimer(Timer timer);

    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    STDMETHOD_(void, OnProgress)(int, LPARAM) override {}
    STDMETHOD_(void, OnState)(Kitbays::InstallState state, LPARAM) override;

    Engine engine_;
    win::ComPtr<IToviWindowPage> page_;
    Kitbays::IKitbayInstaller* installer_ = nullptr;
};

}  // namespace havrel
