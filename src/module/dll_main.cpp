#include <windows.h>

#include "core/module_state.h"
#include "module/kitbay_app.h"
#include "win/border.h"

// Whichever export is called first finds the module object in place. Making it touches no file,
// library or thread.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        win::AtBorder(
            [] { kitbay::ModuleState::Instance().SetServices(&kitbay::CKitbayApp::Instance()); });
    }
    return TRUE;
}
