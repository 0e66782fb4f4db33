#include "module/theme_registration.h"

#include <string>

#include "core/module_state.h"
#include "win/com.h"
#include "win/path.h"

namespace kitbay {
namespace {

win::ComPtr<IToviResourceRegistry> GetResourceRegistry() {
    win::ComPtr<IUnknown> resources;
    if (const auto host = ModuleState::Instance().Host()) {
        host->GetResources(&resources);
    }
    return win::Query<IToviResourceRegistry>(resources);
}

void RegisterTheme(const std::wstring& xmlFile, const std::wstring& uiFile) {
    const auto registry = GetResourceRegistry();
    if (!registry) {
        return;
    }
    if (win::PathExists(xmlFile) && FAILED(registry->RegisterThemeXml(win::Bstr(xmlFile).Get()))) {
        return;
    }
    if (win::PathExists(uiFile)) {
        registry->RegisterThemeUi(win::Bstr(uiFile).Get());
    }
}

}  // namespace

void RegisterModuleTheme() {
    RegisterTheme(Locator().GetKitbayThemeXml(),
                  Locator().ResolveThemePath(LR"(Kitbay\Kitbay_theme.ui)"));
}

void RegisterDefaultTheme() {
    RegisterTheme(Locator().GetDefaultThemeXml(), Locator().GetDefaultThemeUi());
}

}  // namespace kitbay
