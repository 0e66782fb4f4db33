// For test programs that link the core floor.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/module_state.h"
#include "core/no_module_services.h"

namespace test {

// Stands in for the module object for as long as it lives, and writes down what it is asked.
class FakeServices : public kitbay::NoModuleServices {
public:
    // The module state holds a plain pointer to this object, which is why it cannot be copied.
    // Keep one at a time: a second would take over the registration, and the end of either would
    // leave none.
    FakeServices() { kitbay::ModuleState::Instance().SetServices(this); }
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;
    ~FakeServices() override { kitbay::ModuleState::Instance().SetServices(nullptr); }

    void Init(IHostNotify*) override { ++inits; }
    void OnCatalogLoaded() override { ++catalogLoads; }
    HWND GetPageHostWindow() override { return hostWindow; }
    bool IsPageVisible() override { return pageVisible; }
    void ReportShowFunction(bool myTools, bool select) override {
        showRequests.emplace_back(myTools, select);
    }
    void SelectMyTools() override { ++myToolsSelections; }
    void AddMyTool(const std::wstring& ids, kitbay::NewTileState state) override {
        addedTools.emplace_back(ids, state);
    }
    // The answer is the same for every id; a case that needs a tool without a tile clears
    // hasTiles.
    bool HasMyToolTile(const std::wstring&) override { return hasTiles; }
    void RequestDelete(const std::wstring& ids) override { deleteRequests.push_back(ids); }
    void OnListsChangedElsewhere() override { ++listChangesElsewhere; }

    // Answers that a test may set before the code under test asks. By default there is no host
    // window and the page is hidden.
    HWND hostWindow = nullptr;
    bool pageVisible = false;
    bool hasTiles = true;

    // What was asked, counted or listed in order of the calls; nothing here resets it, so compare
    // with an earlier value where earlier calls may count.
    int inits = 0;
    int catalogLoads = 0;
    int myToolsSelections = 0;
    int listChangesElsewhere = 0;
    // Pairs of myTools and select, in that order.
    std::vector<std::pair<bool, bool>> showRequests;
    std::vector<std::pair<std::wstring, kitbay::NewTileState>> addedTools;
    std::vector<std::wstring> deleteRequests;
};

}  // namespace test
