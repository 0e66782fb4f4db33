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
    const KeyWatch watch(HKEY_CURRENT_USER, kPath, [&] { ++told_; });
    ASSERT_TRUE(watch.IsWatching());
    // The key is made for the watch when it is missing.
    const RegKey key = RegKey::Open(HKEY_CURRENT_USER, kPath, KEY_ALL_ACCESS);
    ASSERT_TRUE(key);
    EXPECT_EQ(told_, 0);

    EXPECT_TRUE(IsToldOnce([&] { key.WriteString(L"InstalledTools", L"<Tools/>"); }));
    EXPECT_TRUE(IsToldOnce([&] { key.WriteDword(L"ForceUpdateDate", 1); }));
    EXPECT_TRUE(IsToldOnce([&] { key.DeleteValue(L"ForceUpdateDate"); }));
}

}  // namespace
}  // namespace win
