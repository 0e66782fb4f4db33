#include "toviui/host_theme.h"

#include "core/editions.h"
#include "core/module_state.h"
#include "core/settings.h"

namespace kitbay {

ComPtr<IToviTheme> GetHostTheme() {
    ComPtr<IToviTheme> theme;
    if (const auto host = ModuleState::Instance().Host()) {
        host->GetTheme(theme.GetAddressOf());
    }
    return theme;
}

std::wstring GetThemePath(win::ComRef<IToviTheme> theme) {
    win::Bstr folder;
    if (theme) {
        theme->GetFolder(folder.Put());
    }
    return folder.ToString();
}

void SetElementString(win::ComRef<IToviTheme> theme, std::wstring_view folder) {
    if (theme) {
        theme->SetFolder(win::Bstr(folder).Get());
    }
}

std::wstring GetHostThemeFolder() {
    return GetThemePath(GetHostTheme());
}

bool IsNewThemeVersion() {
    static const bool isNew = PassesGate(settings::kNewThemeFiles);
    return isNew;
}

}  // namespace kitbay
