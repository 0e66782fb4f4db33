// For a program that offers a single tool. The module runs on the thread that started it: the first
// to call a page export, a search or a function of <kitbay/exports.h> that changes something, or
// else the first Install, which starts it on the calling thread. An installer's reports reach it
// through that thread's message loop.
#pragma once

#include <windows.h>

#include <kitbay/executor.h>
#include <kitbay/page.h>

// Hears of the installer's own tool from Install on, until it hears how the install ended or the
// installer is released. It may release the installer itself. "Installing" may be told twice.
struct IKitbayInstallCallback {
    STDMETHOD_(void, OnProgress)(int percent, LPARAM context) = 0;
    STDMETHOD_(void, OnState)(Kitbays::InstallState state, LPARAM context) = 0;

protected:
    ~IKitbayInstallCallback() = default;
};

namespace Kitbays {

// What ShowInstaller shows first, in any case. The first, like any unknown mode, also starts the
// install. The update view only follows an install that the caller starts.
inline constexpr wchar_t kModeInstalling[] = L"installing";
inline constexpr wchar_t kModeInstallPrompt[] = L"installing_prompt";
inline constexpr wchar_t kModeUpdating[] = L"updateing";
inline constexpr wchar_t kModeUninstallPrompt[] = L"uninst";
inline constexpr wchar_t kModeFailed[] = L"failed";

// Element ids of the prompts' second buttons. The module leaves their clicks to the caller.
inline constexpr WORD kFailedCloseButton = 2150;
inline constexpr WORD kInstallCancelButton = 2160;
inline constexpr WORD kUninstallCancelButton = 2165;

// Belongs to its installer, and goes with it.
struct IKitbayInstallerUI {
    // These two start the suite's update-page program, without waiting for it. 0 when that fails.
    STDMETHOD_(BOOL, ShowInstallPage)(HWND parent, int x, int y) = 0;
    STDMETHOD_(BOOL, ShowUpdatePage)(HWND parent, int x, int y) = 0;
    // Fills `container` with an installer window, which lasts as long as the process. 400 x 154
    // design pixels suit it. Answers the module's page interface; null without host or container.
    STDMETHOD_(IToviUIPage*, ShowInstaller)
    (IToviHost* host, IToviElement* container, IHostNotify* hostNotify, LPCWSTR mode) = 0;
    // The virtual destructor's slot, spelled out because GCC would give it two.
    virtual void* __thiscall DeletingDestructor(unsigned flags) = 0;
    STDMETHOD_(int, Reserved1)(LPARAM, LPARAM) = 0;
    STDMETHOD_(int, Reserved2)(LPARAM, LPARAM) = 0;

protected:
    ~IKitbayInstallerUI() = default;
};

// Not counted: the first Release frees it.
struct IKitbayInstaller {
    STDMETHOD_(int, Reserved1)(LPARAM, LPARAM) = 0;
    STDMETHOD_(IKitbayInstallerUI*, GetUI)() = 0;
    STDMETHOD_(int, Release)() = 0;
    STDMETHOD_(int, Reserved2)(LPARAM, LPARAM) = 0;
    // `capacity` counts characters, the terminator included. 0, and nothing written, when it is too
    // small. The icon is a picture file's full path.
    STDMETHOD_(BOOL, GetName)(wchar_t* buffer, int capacity) = 0;
    STDMETHOD_(BOOL, GetIcon)(wchar_t* buffer, int capacity, LPARAM reserved) = 0;
    STDMETHOD_(int, Reserved3)(LPARAM, LPARAM) = 0;
    STDMETHOD_(int, Reserved4)(LPARAM, LPARAM) = 0;
    STDMETHOD_(BOOL, IsInstalled)() = 0;
    // Always 0.
    STDMETHOD_(int, GetRuntimeValue)() = 0;
    STDMETHOD_(int, Reserved5)() = 0;
    // Queues the install and returns at once. `callback` may be null, and replaces an earlier one.
    // It hears "installing" on the calling thread before Install returns. All that follows comes
    // on the module's thread, from its message loop, and only while that loop runs: progress, and
    // once the outcome, which is "installed", "failed" (also when no executor could be started, or
    // when it ended on the way) or "cancelled". Answers 0, and starts nothing, when no report
    // could arrive, because the module's thread has ended, or while this process is removing the
    // tool. What follows of the tool, the executor's
    // end among it, waits until the callback has returned from "installing", so it must not wait
    // there for the outcome, nor long at all: meanwhile no page shows the tool's progress. Other
    // tools' installs do not wait for it.
    // The executor starts a moment later: exit only once the callback has heard the outcome, or
    // the install may never begin. Once Release has returned, the callback is not called. Release
    // waits for a call of the callback that is under way on another thread, so do not call it
    // while holding anything that the callback takes. It does not wait for a call on this thread,
    // nor for one whose thread is itself inside Release of an installer whose callback this thread
    // is in: that call may still be returning, and touches nothing of the released object.
    STDMETHOD_(BOOL, Install)(IKitbayInstallCallback* callback, LPARAM context) = 0;
    STDMETHOD_(int, Reserved6)(LPARAM, LPARAM) = 0;
    // Bit 0 of `flags` frees the object.
    virtual void* __thiscall DeletingDestructor(unsigned flags) = 0;

protected:
    ~IKitbayInstaller() = default;
};

}  // namespace Kitbays

// Null for an empty id, and after 4 s for one that the catalogue lacks. It does not load the
// catalogue: call a page export, a search or a function of <kitbay/exports.h> first.
extern "C" Kitbays::IKitbayInstaller* WINAPI CreateToolInstaller(LPCWSTR ids, LPARAM reserved);
