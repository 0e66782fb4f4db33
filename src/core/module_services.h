#pragma once

#include <windows.h>

#include <string>

#include <kitbay/page.h>

namespace kitbay {

// The look that a tool's tile starts with in the my-tools view.
enum class NewTileState { Normal, Installing };

// What the lower floors need from the module object and the pages above them. Every operation is
// safe to call while the page it speaks of does not exist; then it does nothing.
class IModuleServices {
public:
    // Initialises the module, once per process.
    virtual void Init(IHostNotify* hostNotify) = 0;
    // Runs on the UI thread when a catalogue has been published.
    virtual void OnCatalogLoaded() = 0;
    virtual IToviUIPage* GetPageInterface() = 0;

    // The owner of prompts; null while there is none.
    virtual HWND GetPageHostWindow() = 0;
    virtual bool IsPageVisible() = 0;

    // Asks the host to show the catalogue page, and selects a tab if `select` says so.
    virtual void ReportShowFunction(bool myTools, bool select) = 0;
    virtual void SelectMyTools() = 0;
    virtual void AddMyTool(const std::wstring& ids, NewTileState state) = 0;
    // Whether the my-tools view has a tile for the tool, whose delete flow RequestDelete runs.
    virtual bool HasMyToolTile(const std::wstring& ids) = 0;
    // Runs the delete flow of the tool's tile, prompts included.
    virtual void RequestDelete(const std::wstring& ids) = 0;
    // Any thread: another program has changed the user's lists since this process last read them.
    virtual void OnListsChangedElsewhere() = 0;

protected:
    ~IModuleServices() = default;
};

}  // namespace kitbay
