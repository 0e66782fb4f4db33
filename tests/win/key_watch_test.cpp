#include "win/key_watch.h"

#include <atomic>
#include <functional>
#include <iterator>
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "support/registry.h"
#include "support/wait.h"
#include "win/registry.h"

namespace win {
namespace {

constexpr wchar_t kSuite[] = L"SOFTWARE\\Havrel";
constexpr wchar_t kPath[] = L"SOFTWARE\\Havrel\\Watched";
constexpr wchar_t kRound[] = L"Round";
constexpr int kNoKey = -1;
// Everyone may do all with the key but watch it, as a key that another account made may be.
constexpr wchar_t kNoticesRefused[] = L"D:P(D;;0x10;;;WD)(A;;KA;;;WD)";

class KeyWatchTest : public test::CleanRegistryTest {
protected:
    bool IsTold(const std::function<void()>& change) {
        const int before = told_;
        change();
        return test::WaitFor([&] { return told_ > before; });
    }
    bool IsToldOnce(const std::function<void()>& change) {
        const int before = told_;
        return IsTold(change) && told_ == before + 1;
    }

    // What a reader that the watch calls finds: the value that the case writes, or no key.
    void Read() {
        const RegKey key = RegKey::Open(HKEY_CURRENT_USER, kPath, KEY_QUERY_VALUE);
        seen_ = key ? static_cast<int>(key.ReadDword(kRound).value_or(0)) : kNoKey;
        ++told_;
    }
    bool Sees(int round) {
        return test::WaitFor([&] { return seen_ == round; });
    }
    // As another program does after a reset: it makes the keys again, and writes.
    static void MakeAndWrite(int round) {
        EXPECT_TRUE(RegKey::Create(HKEY_CURRENT_USER, kPath).WriteDword(kRound, round));
    }
    // Also where the key refuses notices, and so cannot be opened for reading.
    static void Write(int round) {
        EXPECT_TRUE(
            RegKey::Open(HKEY_CURRENT_USER, kPath, KEY_SET_VALUE).WriteDword(kRound, round));
    }
    static bool RefusesNotices(const wchar_t* path) {
        HKEY key = nullptr;
        const LONG opened = ::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_NOTIFY, &key);
        const UniqueKey owned(opened == ERROR_SUCCESS ? key : nullptr);
        return opened == ERROR_ACCESS_DENIED;
    }
    // Until `refusal_` is reset. False when the system still lets the key be watched.
    bool RefuseNotices(const wchar_t* path) {
        refusal_.emplace(HKEY_CURRENT_USER, path, kNoticesRefused);
        return RefusesNotices(path);
    }

    std::atomic<int> told_{0};
    std::atomic<int> seen_{kNoKey};
    std::optional<test::AccessList> refusal_;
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

// A repair or a reset deletes the suite's key above the watched one, and a later start makes both
// again: at once, or a level at a time with the watch told of each.
TEST_F(KeyWatchTest, FollowsTheKeyThroughRoundsOfDeletesAndMakesOfTheTwoLevelsAboveIt) {
    struct Way {
        bool makeByLevel;
        bool deleteByLevel;
    };
    constexpr Way kWays[] = {{false, false}, {true, true}, {false, true}, {true, false}};
    constexpr int kRounds = 3;
    const KeyWatch watch(HKEY_CURRENT_USER, kPath, [&] { Read(); });
    int round = 0;
    for (int pass = 0; pass < kRounds; ++pass) {
        for (const Way& way : kWays) {
            SCOPED_TRACE(testing::Message()
                         << "round " << ++round << ", made by level " << way.makeByLevel
                         << ", deleted by level " << way.deleteByLevel);
            if (way.makeByLevel) {
                ASSERT_TRUE(IsTold([] { RegKey::Create(HKEY_CURRENT_USER, kSuite); }));
            }
            MakeAndWrite(round);
            ASSERT_TRUE(Sees(round));
            if (way.deleteByLevel) {
                ASSERT_EQ(::RegDeleteKeyW(HKEY_CURRENT_USER, kPath), ERROR_SUCCESS);
                ASSERT_TRUE(Sees(kNoKey));
                ASSERT_TRUE(IsTold([] { ::RegDeleteKeyW(HKEY_CURRENT_USER, kSuite); }));
            } else {
                ASSERT_EQ(::RegDeleteTreeW(HKEY_CURRENT_USER, kSuite), ERROR_SUCCESS);
                ASSERT_TRUE(Sees(kNoKey));
            }
            EXPECT_TRUE(watch.IsWatching());
        }
    }
}

// A key above that refuses notices has the watch ask the nearest key above it that grants them,
// so that the key is still followed as it goes and comes, with the watched key there from the
// start or made later, and after the refusal is lifted.
TEST_F(KeyWatchTest, FollowsTheKeyThroughDeletesAndMakesWhileAKeyAboveItRefusesNotices) {
    for (const bool keyFirst : {true, false}) {
        SCOPED_TRACE(testing::Message() << "key made before the watch " << keyFirst);
        test::ClearSuiteRegistry();
        if (keyFirst) {
            MakeAndWrite(0);
        }
        ASSERT_TRUE(RefuseNotices(kSuite));
        const KeyWatch watch(HKEY_CURRENT_USER, kPath, [&] { Read(); });
        ASSERT_TRUE(watch.IsWatching());
        for (int round = 1; round <= 4; ++round) {
            SCOPED_TRACE(testing::Message() << "round " << round);
            if (round == 3) {
                refusal_.reset();
            }
            MakeAndWrite(round);
            ASSERT_TRUE(Sees(round));
            ASSERT_EQ(::RegDeleteKeyW(HKEY_CURRENT_USER, kPath), ERROR_SUCCESS);
            ASSERT_TRUE(Sees(kNoKey));
        }
        EXPECT_TRUE(watch.IsWatching());
    }
}

// The watched key itself may refuse notices for a while: its changes are told meanwhile, and
// after it grants them, also as it goes and comes.
TEST_F(KeyWatchTest, TellsOfTheKeyWhileItRefusesNoticesAndAfterItGrantsThem) {
    MakeAndWrite(0);
    ASSERT_TRUE(RefuseNotices(kPath));
    const KeyWatch watch(HKEY_CURRENT_USER, kPath, [&] { Read(); });
    ASSERT_TRUE(watch.IsWatching());
    Write(1);
    ASSERT_TRUE(Sees(1));
    refusal_.reset();
    ASSERT_FALSE(RefusesNotices(kPath));
    for (int round = 2; round <= 4; ++round) {
        Write(round);
        ASSERT_TRUE(Sees(round)) << "round " << round;
    }
    ASSERT_EQ(::RegDeleteKeyW(HKEY_CURRENT_USER, kPath), ERROR_SUCCESS);
    ASSERT_TRUE(Sees(kNoKey));
    MakeAndWrite(5);
    ASSERT_TRUE(Sees(5));
}

// Deletes and makes that come faster than the watch can ask anew, so that levels come and go while
// it does; the first write after them is still read.
TEST_F(KeyWatchTest, ReadsTheFirstWriteAfterAStormOfDeletesAndMakes) {
    constexpr int kStorms = 5;
    constexpr int kChangesInAStorm = 100;
    const std::function<void()> changes[] = {
        [] { RegKey::Create(HKEY_CURRENT_USER, kSuite); },
        [] { RegKey::Create(HKEY_CURRENT_USER, kPath); },
        [] { ::RegDeleteKeyW(HKEY_CURRENT_USER, kPath); },
        [] { ::RegDeleteTreeW(HKEY_CURRENT_USER, kSuite); },
    };
    const KeyWatch watch(HKEY_CURRENT_USER, kPath, [&] { Read(); });
    std::minstd_rand random(1);
    for (int storm = 1; storm <= kStorms; ++storm) {
        for (int change = 0; change < kChangesInAStorm; ++change) {
            changes[random() % std::size(changes)]();
        }
        MakeAndWrite(storm);
        ASSERT_TRUE(Sees(storm)) << "storm " << storm;
    }
}

}  // namespace
}  // namespace win
