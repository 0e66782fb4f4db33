#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include <tovi/dispatcher.h>
#include <tovi/host.h>

#include "core/module_services.h"
#include "core/path_locator.h"
#include "win/com.h"

namespace kitbay {

// What all floors of the module share for the life of the process. Serves any thread.
class ModuleState {
public:
    static ModuleState& Instance();

    CPathLocator& Locator() { return locator_; }

    // Until the module object has registered itself, these are services that do nothing.
    IModuleServices& Services() const;
    void SetServices(IModuleServices* services) { services_ = services; }

    // Empty until a host has introduced itself.
    win::ComPtr<IToviHost> Host() const;
    void SetHost(win::ComRef<IToviHost> host);
    void SetHostIfAbsent(win::ComRef<IToviHost> host);

    // Null without an engine. "core/dispatch.h" is the easier way to use it.
    IMainThreadClub* Dispatcher() const { return dispatcher_; }
    void SetDispatcher(IMainThreadClub* dispatcher) { dispatcher_ = dispatcher; }

    // The two notices are dropped while there is nobody to take them.
    void SetHostNotify(IHostNotify* hostNotify) { hostNotify_ = hostNotify; }
    void NotifyShowFunction() const;
    void NotifyEntriesChanged() const;
    // Whether there is a host to ask for the page.
    bool CanAskForThePage() const { return hostNotify_ != nullptr; }

    // Whether another program drives the module through its exports, without a page.
    bool IsExternalMode() const { return externalMode_; }
    void SetExternalMode(bool external) { externalMode_ = external; }

    // Whether a tile is being dragged, during which no prompt may open.
    bool IsBusy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }

    // Nothing until the host has changed its theme.
    std::optional<std::wstring> ThemeName() const;
    void SetThemeName(std::wstring name);

    // Remembers that the entry strip was put into the container with this element id.
    void NoteEntryPlace(WORD containerId);
    bool HasCompactEntryPlace() const { return compactEntryPlace_; }
    bool HasLargeEntryPlace() const { return largeEntryPlace_; }

    // The owner of prompts in a process that shows no page.
    HWND FallbackOwner() const { return fallbackOwner_; }
    void SetFallbackOwner(HWND window) { fallbackOwner_ = window; }

    // How many folders above the process's program the common library lies.
    int CommonLibraryDepth() const { return commonLibraryDepth_; }
    void SetCommonLibraryDepth(int depth) { commonLibraryDepth_ = depth; }

private:
    void Notify(const wchar_t* topic) const;

    CPathLocator locator_;
    std::atomic<IModuleServices*> services_ = nullptr;
    std::atomic<IMainThreadClub*> dispatcher_ = nullptr;
    std::atomic<IHostNotify*> hostNotify_ = nullptr;
    std::atomic<bool> externalMode_ = false;
    std::atomic<bool> busy_ = false;
    std::atomic<bool> compactEntryPlace_ = false;
    std::atomic<bool> largeEntryPlace_ = false;
    std::atomic<HWND> fallbackOwner_ = nullptr;
    std::atomic<int> commonLibraryDepth_ = 0;

    mutable std::mutex mutex_;  // Guards the two below.
    win::ComPtr<IToviHost> host_;
    std::optional<std::wstring> themeName_;
};

inline CPathLocator& Locator() {
    return ModuleState::Instance().Locator();
}

inline IModuleServices& Services() {
    return ModuleState::Instance().Services();
}

// The owner of prompts; null while there is none.
inline HWND GetPageHostWindow() {
    return Services().GetPageHostWindow();
}

}  // namespace kitbay
