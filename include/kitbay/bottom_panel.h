// A row of tool tiles for one of a host's own pages. Call all of it on the host's UI thread.
#pragma once

#include <windows.h>

#include <tovi/element.h>

struct IBottomPanelUI {
    // Builds the tiles of a group of Config\BottomGroupCfg.xml under `parent`; call it once. A
    // group that the file lacks gives an empty panel, and still 1.
    virtual BOOL __thiscall Create(IToviElement* parent, LPCWSTR groupName) = 0;
    // Frees the panel, also after a failed Create. Its elements stay with the host.
    virtual void __thiscall Destroy() = 0;

protected:
    ~IBottomPanelUI() = default;
};

// A new panel, or null. The module is not initialised by it.
extern "C" IBottomPanelUI* __cdecl CreateBottomUI();
