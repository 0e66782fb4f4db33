#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace test {

inline constexpr wchar_t kAppPathsKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\havrel.exe";

// Deletes Software\Havrel of the machine and of the user, and the suite's App Paths key.
void ClearSuiteRegistry();

// Records the suite's folder under App Paths, as its setup would.
void RegisterSuite();

// Gives a key, made when it is missing, the access list that the text gives for as long as it
// lives, and then its own again.
class AccessList {
public:
    AccessList(HKEY root, std::wstring path, const wchar_t* security);
    AccessList(const AccessList&) = delete;
    AccessList& operator=(const AccessList&) = delete;
    ~AccessList();

private:
    HKEY root_;
    std::wstring path_;
    std::vector<BYTE> kept_;
};

// A fixture whose cases start, and leave, with none of the suite's keys.
class CleanRegistryTest : public testing::Test {
protected:
    CleanRegistryTest() { ClearSuiteRegistry(); }
    ~CleanRegistryTest() override { ClearSuiteRegistry(); }
};

}  // namespace test
