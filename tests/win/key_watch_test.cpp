#include "win/key_watch.h"

#include <atomic>

#include <gtest/gtest.h>

#include "support/registry.h"
#include "support/wait.h"
#include "win/registry.h"

namespace win {
namespace {

constexpr wchar_t kPath[] = L"SOFTWARE\\Havrel\\Watched";

class KeyWatchTest : public test::CleanRegistryTest {
protected:
    bool IsToldOnce(const std::function<void()>& change) {
        const int before = told_;
        change();
        return test::WaitFor([&] { return told_ > before; }) && told_ == before + 1;
    }

    std::atomic<int> told_{0};
};

TEST_F(KeyWatchTest, TellsOfEveryChangeToAValue) {
    const RegKey key = RegKey::Create(HKEY_CURRENT_USER, kPath);
    ASSERT_TRUE(key);
    const KeyWatch watch(HKEY_CURRENT_USER, kPath, [&] { ++told_; });
    ASSERT_TRUE(watch.IsWatching());
    EXPECT_EQ(told_, 0);

    EXPECT_TRUE(IsToldOnce([&] { key.WriteString(L"InstalledTools", L"<Tools/>"); }));
    EXPECT_TRUE(IsToldOnce([&] { key.WriteDword(L"ForceUpdateDate", 1); }));
    EXPECT_TRUE(IsToldOnce([&] { key.DeleteValue(L"ForceUpdateDate"); }));
}

// An uninstall or a reset may delete the key, and a later start make it again.
TEST_F(KeyWatchTest, WaitsForAMissingKeyWithoutMakingItAndFollowsItThroughADelete) {
    const KeyWatch watch(HKEY_CURRENT_USER, kPath, [&] { ++told_; });
    ASSERT_TRUE(watch.IsWatching());
    EXPECT_FALSE(RegKey::Open(HKEY_CURRENT_USER, kPath));

    for (int round = 0; round < 2; ++round) {
        const int before = told_;
        const RegKey key = RegKey::Create(HKEY_CURRENT_USER, kPath);
        ASSERT_TRUE(key);
        ASSERT_TRUE(test::WaitFor([&] { return told_ > before; }));
        EXPECT_TRUE(IsToldOnce([&] { key.WriteDword(L"ForceUpdateDate", 1); }));
        const int kept = told_;
        ASSERT_EQ(::RegDeleteTreeW(HKEY_CURRENT_USER, kPath), ERROR_SUCCESS);
        EXPECT_TRUE(test::WaitFor([&] { return told_ > kept; }));
        EXPECT_TRUE(watch.IsWatching());
    }
}

}  // namespace
}  // namespace win
