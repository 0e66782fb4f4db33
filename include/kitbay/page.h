// What a host program uses to show Kitbay's pages. Call all of it on the host's UI thread.
#pragma once

#include <windows.h>

#include <cstddef>

#include <tovi/element.h>
#include <tovi/host.h>

// The module's one page interface. It is not counted and lives as long as the process.
struct IToviUIPage {
    STDMETHOD_(void, Destroy)() = 0;
    STDMETHOD(Attach)(void* site) = 0;
    // Show and Hide act on the catalogue page, never on the entry strip. Both answer 1.
    STDMETHOD_(BOOL, Show)(LPARAM reserved1, LPARAM reserved2) = 0;
    STDMETHOD_(BOOL, Hide)(LPARAM reserved1, LPARAM reserved2) = 0;
    STDMETHOD_(BOOL, Query1)() = 0;
    STDMETHOD_(BOOL, Query2)() = 0;
    STDMETHOD_(BOOL, Query3)() = 0;
    // 1 when the line was taken; its work runs later. Waits up to 5 s for the catalogue.
    STDMETHOD_(BOOL, OnPageCommand)(LPCWSTR commandLine, LPARAM reserved1, LPARAM reserved2) = 0;
    // Sends the page-shown record again while the catalogue page is visible.
    STDMETHOD_(void, NotifyHostIfVisible)(LPARAM reserved) = 0;
    STDMETHOD_(BOOL, Query4)() = 0;
    STDMETHOD_(void, OnShutdown)() = 0;
    // The virtual destructor's slot, spelled out because GCC would give it two.
    virtual void* __thiscall DeletingDestructor(unsigned flags) = 0;

protected:
    ~IToviUIPage() = default;
};

namespace Kitbays {

// Topics of IHostNotify, all sent with the source "Kitbay".
inline constexpr wchar_t kNoticeSource[] = L"Kitbay";
inline constexpr wchar_t kTopicShowFunction[] = L"showfunction";
inline constexpr wchar_t kTopicEntriesChanged[] = L"havrel.kitbay.notifyui";

// The page command with which the host says that it has switched to the catalogue page.
inline constexpr wchar_t kTabSwitchCommand[] = L"HavrelZefa.Main.TabPage.Switch";

// Element ids by which the container of the entry strip asks for a size of tile.
inline constexpr WORD kEntryPlaceLarge = 0xF26D;
inline constexpr WORD kEntryPlaceCompact = 0xF270;

// Posted to the host window a second after an update reminder has gone.
inline constexpr UINT kMessageReminderClosed = 0x841F;

// Sent to the host window as WM_COPYDATA whenever the catalogue page is shown.
inline constexpr ULONG_PTR kCopyDataPageShown = 0x6411;
struct PageShownRecord {
    INT32 page = -1;
    UINT16 capacity = 255;
    wchar_t module[257] = L"Kitbay";
};
static_assert(sizeof(PageShownRecord) == 520 && offsetof(PageShownRecord, module) == 6);

}  // namespace Kitbays

extern "C" {

// Initialises the module once. 0 when `host` or `container` is null on the first call.
BOOL WINAPI InitPreCreateUI(IToviHost* host, IToviElement* container, IHostNotify* hostNotify);

// Builds the catalogue page, hidden, under `container`. Waits up to 5 s for the catalogue.
IToviUIPage* WINAPI GetKitbayPage(IToviHost* host, IToviElement* container,
                                  IHostNotify* hostNotify);

// Builds the strip of pinned tools under `container`, without waiting for the catalogue.
IToviUIPage* WINAPI GetKitbayEntry(IToviHost* host, IToviElement* container,
                                   IHostNotify* hostNotify);

// Tells the entry strip which skin folder the host has switched to.
void __cdecl ChangeControlTheme(LPCWSTR theme);

}  // extern "C"
