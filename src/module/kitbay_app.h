#pragma once

#include "core/locks.h"
#include "core/module_services.h"
#include "toviui/page_base.h"

namespace kitbay {

// The module object: brings the module up, is the host's page interface, and serves the lower
// floors with what only the pages can do.
class CKitbayApp final : public CToviUIPageBase, public IModuleServices {
public:
    static CKitbayApp& Instance();

    // A second thread that calls meanwhile returns when the first has finished.
    void Init(IHostNotify* hostNotify) override;
    bool IsInitialised();
    void OnCatalogLoaded() override;
    IToviUIPage* GetPageInterface() override { return this; }
    HWND GetPageHostWindow() override;
    bool IsPageVisible() override;
    void ReportShowFunction(bool myTools, bool select) override;
    void SelectMyTools() override;
    void AddMyTool(const std::wstring& ids, NewTileState state) override;
    bool HasMyToolTile(const std::wstring& ids) override;
    void RequestDelete(const std::wstring& ids) override;
    void OnListsChangedElsewhere() override;

    STDMETHOD(Attach)(void*) override { return S_OK; }
    STDMETHOD_(BOOL, Show)(LPARAM, LPARAM) override;
    STDMETHOD_(BOOL, Hide)(LPARAM, LPARAM) override;
    STDMETHOD_(BOOL, OnPageCommand)(LPCWSTR commandLine, LPARAM, LPARAM) override;
    STDMETHOD_(void, NotifyHostIfVisible)(LPARAM) override;
    STDMETHOD_(void, OnShutdown)() override;

private:
    _BaseModule::CCriticalSection initLock_;
    bool initialised_ = false;
};

}  // namespace kitbay
