#pragma once

#include <atomic>
#include <string>

#include <kitbay/installer.h>

#include "install/async_notify.h"
#include "install/installer/installer_ui.h"

namespace kitbay {

struct ToolInfo;

// One tool as another program, or the installer window, sees and installs it.
class CInstaller final : public Kitbays::IKitbayInstaller, private IKitbayAsyncNotify {
public:
    CInstaller() = default;
    CInstaller(const CInstaller&) = delete;
    CInstaller& operator=(const CInstaller&) = delete;
    ~CInstaller();

    // Gives a catalogue that is still loading four seconds. Once it has a tool it keeps it.
    bool Init(const std::wstring& ids);

    // Null until Init has succeeded.
    const ToolInfo* Tool() const { return record_; }
    const std::wstring& Ids() const { return ids_; }
    bool IsOwnReport(const std::wstring& id) const;

    STDMETHOD_(Kitbays::IKitbayInstallerUI*, GetUI)() override { return &ui_; }
    STDMETHOD_(int, Release)() override;
    STDMETHOD_(BOOL, GetName)(wchar_t* buffer, int capacity) override;
    STDMETHOD_(BOOL, GetIcon)(wchar_t* buffer, int capacity, LPARAM) override;
    STDMETHOD_(BOOL, IsInstalled)() override;
    STDMETHOD_(int, GetRuntimeValue)() override { return 0; }
    STDMETHOD_(BOOL, Install)(IKitbayInstallCallback* callback, LPARAM context) override;
    void* __thiscall DeletingDestructor(unsigned flags) override;

    STDMETHOD_(int, Reserved1)(LPARAM, LPARAM) override { return 1; }
    STDMETHOD_(int, Reserved2)(LPARAM, LPARAM) override { return 0; }
    STDMETHOD_(int, Reserved3)(LPARAM, LPARAM) override { return 0; }
    STDMETHOD_(int, Reserved4)(LPARAM, LPARAM) override { return 0; }
    STDMETHOD_(int, Reserved5)() override { return 0; }
    STDMETHOD_(int, Reserved6)(LPARAM, LPARAM) override { return 0; }

private:
    // Each calls the callback last: a Release that could not wait for the call may free this
    // object while the callback runs.
    void OnProgress(const std::wstring& id, int percent) override;
    void OnState(const std::wstring& id, InstallState state) override;
    void OnExecutorExit(const ExecutorEnd& end) override;

    const ToolInfo* record_ = nullptr;
    std::wstring ids_;
    IKitbayInstallCallback* callback_ = nullptr;
    LPARAM context_ = 0;
    // From Install until the callback has heard how the install ended, which it hears once.
    std::atomic<bool> awaitingOutcome_ = false;
    CInstallerUI ui_{*this};
};

}  // namespace kitbay
