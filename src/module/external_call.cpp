#include "module/external_call.h"

#include "catalog/tool_catalog.h"
#include "core/common_library.h"
#include "core/engine_library.h"
#include "core/module_state.h"
#include "module/kitbay_app.h"

namespace kitbay {

void EnsureExternalInit() {
    LoadEngineLibrary();
    LoadCommonInstanceFrom(Locator().ResolveSuitePath(ostra::kCommonLibraryName));

    // A module that a host has started stays out of external mode, which would starve its pages.
    if (CKitbayApp& app = CKitbayApp::Instance(); app.IsInitialised()) {
        CToolCatalog::Instance().Reload();
    } else {
        ModuleState::Instance().SetExternalMode(true);
        app.Init(nullptr);
    }
    CToolCatalog::Instance().WaitForLoad();
}

}  // namespace kitbay
