#include "random_user.h"

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "support/files.h"

namespace abuse {
namespace {

constexpr unsigned kActionsBetweenRests = 150;
// For more tiles than at the start, and for pictures and fonts that are loaded on first use.
constexpr size_t kAllowedGrowth = 1024 * 1024;

class RandomUserIsolated : public AbuseTest {
protected:
    // Some setups are over at once, some take their time and some fail.
    void VarySetups() {
        constexpr std::string_view kUsual = "/time=2000";
        constexpr std::array kSwitches{"/time=0", "/time=0", "/time=1500", "/time=200 /fail"};
        for (const std::wstring& file : SampleToolFiles()) {
            std::string text = test::ReadBytes(file);
            if (const size_t at = text.find(kUsual); at != text.npos) {
                test::WriteBytes(file, text.replace(at, kUsual.size(), random_.Pick(kSwitches)));
            }
        }
    }
};

TEST_F(RandomUserIsolated, BreaksNothingAndLeavesNothingBehind) {
    const unsigned actions = Setting("KITBAY_ABUSE_ACTIONS", 150);
    VarySetups();
    InspectedHost host;
    RandomUser user(host, random_, trail_);
    user.LookAround();
    const inspector::Census level = user.Rest(std::nullopt);
    ASSERT_TRUE(level.freedMemoryIsPoisoned);

    for (unsigned done = 1; done <= actions; ++done) {
        user.Act();
        if (done % kActionsBetweenRests == 0 || done == actions) {
            // Chance alone seldom leaves this for last, where no later action can put it right.
            if (done == actions) {
                user.Rest(level.otherElements);
                user.BreakOffAnInstall();
            }
            const inspector::Census census = user.Rest(level.otherElements);
            std::printf("%u actions: %d tiles, heap %zu KB, from %zu KB\n", done,
                        census.myToolTiles, census.heapBytes / 1024, level.heapBytes / 1024);
            ASSERT_TRUE(census.heapsAreIntact);
            ASSERT_LT(census.heapBytes, level.heapBytes + kAllowedGrowth);
        }
    }
    std::puts(user.Summary().c_str());
}

}  // namespace
}  // namespace abuse
