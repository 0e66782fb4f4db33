#pragma once

#include <string_view>

#include <kitbay/installer.h>

namespace kitbay {

class CInstaller;

// The ways to show an installer's tool: in the update-page program, or in the caller's own window.
class CInstallerUI final : public Kitbays::IKitbayInstallerUI {
public:
    explicit CInstallerUI(const CInstaller& owner) : owner_(owner) {}

    STDMETHOD_(BOOL, ShowInstallPage)(HWND parent, int x, int y) override;
    STDMETHOD_(BOOL, ShowUpdatePage)(HWND parent, int x, int y) override;
    STDMETHOD_(IToviUIPage*, ShowInstaller)
    (IToviHost* host, IToviElement* container, IHostNotify* hostNotify, LPCWSTR mode) override;
    // The object is part of its owner, so there is nothing to free.
    void* __thiscall DeletingDestructor(unsigned) override { return this; }
    STDMETHOD_(int, Reserved1)(LPARAM, LPARAM) override { return 0; }
    STDMETHOD_(int, Reserved2)(LPARAM, LPARAM) override { return 0; }

private:
    bool StartPageProgram(std::wstring_view page, HWND parent, int x, int y) const;

    const CInstaller& owner_;
};

}  // namespace kitbay
