#pragma once

#include <gtest/gtest.h>

namespace test {

inline constexpr wchar_t kAppPathsKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\havrel.exe";

// Deletes Software\Havrel of the machine and of the user, and the suite's App Paths key.
void ClearSuiteRegistry();

// Records the suite's folder under App Paths, as its setup would.
void RegisterSuite();

// A fixture whose cases start, and leave, with none of the suite's keys.
class CleanRegistryTest : public testing::Test {
protected:
    CleanRegistryTest() { ClearSuiteRegistry(); }
    ~CleanRegistryTest() override { ClearSuiteRegistry(); }
};

}  // namespace test
