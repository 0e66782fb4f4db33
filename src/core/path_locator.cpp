#include "core/path_locator.h"

#include <array>

#include <ostra/customization.h>

#include "core/module_state.h"
#include "core/suite_paths.h"
#include "win/com.h"
#include "win/library.h"
#include "win/path.h"
#include "win/strings.h"

namespace kitbay {
namespace {

std::wstring AskHostForThemeDir() {
    const auto host = ModuleState::Instance().Host();
    win::ComPtr<IToviTheme> theme;
    win::Bstr folder;
    if (host && SUCCEEDED(host->GetTheme(theme.GetAddressOf())) && theme) {
        theme->GetFolder(folder.Put());
    }
    return folder.ToString();
}

// Only a customised host loads the proxy library; the module never does.
std::wstring AskProxyForConfigDir() {
    auto* const getProvider = win::FindExport<ostra::GetCustomizationProc>(ostra::kProxyLibraryName,
                                                                           "GetOstraCustomizine");
    IOstraCustomization* const provider = getProvider ? getProvider() : nullptr;
    std::array<wchar_t, MAX_PATH> folder{};
    if (!provider || !provider->IsCustomized() ||
        !provider->GetFolder(L"kitbays_config", folder.data(), folder.size() - 1, 0)) {
        return {};
    }
    return std::wstring(win::TextOfField(folder));
}

}  // namespace

std::wstring CPathLocator::GetSuiteFolder() {
    return suiteDir_.Get(GetLibraryRoot);
}

std::wstring CPathLocator::GetThemeDir() {
    return themeDir_.Get(AskHostForThemeDir);
}

std::wstring CPathLocator::GetConfigDir() {
    return configDir_.Get([this] {
        const std::wstring customised = AskProxyForConfigDir();
        return win::IsFolder(customised) ? customised : JoinSuiteDir(LR"(\Config\kitbays)");
    });
}

std::wstring CPathLocator::ResolveThemePath(const std::wstring& path) {
    return win::IsRelativePath(path) ? InTheme(path) : path;
}

std::wstring CPathLocator::ResolveSuitePath(const std::wstring& path) {
    return win::IsRelativePath(path) ? JoinSuiteDir(L'\\' + path) : path;
}

}  // namespace kitbay
