#include "support/registry.h"

#include <windows.h>

#include <shlwapi.h>

#include "support/files.h"
#include "win/registry.h"

namespace test {

void ClearSuiteRegistry() {
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Havrel");
    SHDeleteKeyW(HKEY_CURRENT_USER, L"SOFTWARE\\Havrel");
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, kAppPathsKey);
}

void RegisterSuite() {
    const auto key = win::RegKey::Create(HKEY_LOCAL_MACHINE, kAppPathsKey);
    EXPECT_TRUE(key.WriteString(L"", SuitePath(L"Havrel.exe")));
    EXPECT_TRUE(key.WriteString(L"Path", SuiteFolder()));
}

}  // namespace test
