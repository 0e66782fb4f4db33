#include "core/suite_registry.h"

#include "core/settings.h"

namespace kitbay {
namespace {

constexpr wchar_t kAppPathsKey[] = LR"(SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\)";
constexpr wchar_t kForceUpdateDateValue[] = L"ForceUpdateDate";

}  // namespace

win::RegKey OpenModuleKey(KeyAccess access, HKEY root) {
    return access == KeyAccess::Write ? win::RegKey::Create(root, settings::kModuleKey)
                                      : win::RegKey::Open(root, settings::kModuleKey);
}

std::wstring ReadHklmString(const std::wstring& key, const std::wstring& name) {
    return win::RegKey::Open(HKEY_LOCAL_MACHINE, key).ReadString(name).value_or(L"");
}

std::wstring ReadAppFolder(const std::wstring& program) {
    std::wstring folder = ReadHklmString(kAppPathsKey + program, L"Path");
    if (folder.ends_with(L'\\')) {
        folder.pop_back();
    }
    return folder;
}

DWORD GetForceUpdateDate(HKEY root) {
    return OpenModuleKey(KeyAccess::Read, root).ReadDword(kForceUpdateDateValue).value_or(0);
}

void SetForceUpdateDate(HKEY root, DWORD value) {
    OpenModuleKey(KeyAccess::Write, root).WriteDword(kForceUpdateDateValue, value);
}

bool GetHideWaredenFlag() {
    const auto key = win::RegKey::Open(HKEY_LOCAL_MACHINE, settings::kEnterpriseSoftwareManagerKey);
    return key.ReadDword(L"HideWareden").value_or(0) != 0;
}

bool IsSpeedEdition() {
    const auto key = win::RegKey::Open(HKEY_CURRENT_USER, settings::kSpeedEditionKey);
    return key.ReadDword(settings::kSpeedEditionValue) == 1u;
}

}  // namespace kitbay
