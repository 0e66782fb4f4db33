#pragma once

#include <kitbay/page.h>

namespace kitbay {

// The page interface with every operation at its default. The one page object lives as long as the
// process, so neither Destroy nor the destructor's slot frees anything.
class CToviUIPageBase : public IToviUIPage {
public:
    STDMETHOD_(void, Destroy)() override {}
    STDMETHOD(Attach)(void* site) override { return site ? S_OK : E_INVALIDARG; }
    STDMETHOD_(BOOL, Show)(LPARAM, LPARAM) override { return TRUE; }
    STDMETHOD_(BOOL, Hide)(LPARAM, LPARAM) override { return TRUE; }
    STDMETHOD_(BOOL, Query1)() override { return TRUE; }
    STDMETHOD_(BOOL, Query2)() override { return FALSE; }
    STDMETHOD_(BOOL, Query3)() override { return TRUE; }
    STDMETHOD_(BOOL, OnPageCommand)(LPCWSTR, LPARAM, LPARAM) override { return FALSE; }
    STDMETHOD_(void, NotifyHostIfVisible)(LPARAM) override {}
    STDMETHOD_(BOOL, Query4)() override { return FALSE; }
    STDMETHOD_(void, OnShutdown)() override {}
    void* __thiscall DeletingDestructor(unsigned) override { return this; }

protected:
    ~CToviUIPageBase() = default;
};

}  // namespace kitbay
