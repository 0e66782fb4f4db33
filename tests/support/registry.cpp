/*
 * Clears and writes the suite's registry keys, and swaps a key's access list for the span of an
 * object's life. AccessList saves the list that it finds before it sets its own, and its
 * destructor opens the key anew by its path to put the saved one back.
 */
#include "support/registry.h"

#include <windows.h>

#include <sddl.h>
#include <shlwapi.h>

#include <utility>

#include "support/files.h"
#include "win/registry.h"

namespace test {
namespace {

// Asks only for the rights to read and replace the access list, so a list that refuses the writing
// of values does not stop it. Null when the key is missing or refuses.
win::UniqueKey OpenSecurity(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path.c_str(), 0, READ_CONTROL | WRITE_DAC, &key) != ERROR_SUCCESS) {
        return nullptr;
    }
    return win::UniqueKey(key);
}

void SetSecurity(HKEY key, PSECURITY_DESCRIPTOR descriptor) {
    EXPECT_EQ(::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS);
}

}  // namespace

// Each call takes the subkeys along. A key that does not exist is no failure here, so the results
// are ignored.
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

AccessList::AccessList(HKEY root, std::wstring path, const wchar_t* security)
    : root_(root), path_(std::move(path)) {
    win::RegKey::Create(root_, path_);
    const win::UniqueKey key = OpenSecurity(root_, path_);
    EXPECT_TRUE(key);
    // The first call has no buffer and fails, but it stores the size that the second one needs.
    DWORD size = 0;
    ::RegGetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, nullptr, &size);
    kept_.resize(size);
    EXPECT_EQ(::RegGetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, kept_.data(), &size),
              ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    EXPECT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(security, SDDL_REVISION_1,
                                                                       &descriptor, nullptr));
    // The conversion allocates the descriptor, and this frees it once the key has been given its
    // list.
    const win::UniqueLocal<PSECURITY_DESCRIPTOR> owned(descriptor);
    SetSecurity(key.get(), descriptor);
}

AccessList::~AccessList() {
    // A key that the case has deleted meanwhile took the list with it.
    if (const win::UniqueKey key = OpenSecurity(root_, path_); key && !kept_.empty()) {
        SetSecurity(key.get(), kept_.data());
    }
}

}  // namespace test
