#include "toviui/host_theme.h"

#include <algorithm>

#include "core/file_versions.h"
#include "core/module_state.h"
#include "core/settings.h"
#include "core/suite_paths.h"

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

void SetThemePath(win::ComRef<IToviTheme> theme, std::wstring_view folder) {
    if (theme) {
        theme->SetFolder(win::Bstr(folder).Get());
    }
}

std::wstring GetHostThemeFolder() {
    return GetThemePath(GetHostTheme());
}

bool IsNewThemeVersion() {
    static const bool isNew =
        std::ranges::all_of(settings::kNewThemeFiles, [](const settings::GateRow& row) {
            return CompareVersion(GetVersionOfFile(GetSuiteRootPath(row.file)),
                                  row.minimumVersion) >= 0;
        });
    return isNew;
}

}  // namespace kitbay
