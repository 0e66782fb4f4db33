#include "random_user.h"

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "support/files.h"

namespace abuse {
namespace {

constexpr unsigned kActionsBetweenRests = 150;
// For more tiles than at the start, and for layouts and fonts that are loaded on first use.
constexpr size_t kAllowedGrowth = 1024 * 1024;

// The engine keeps each picture at the few sizes last drawn, and its element pool keeps room for as
// many elements as were ever alive at once. Both have a ceiling, the number of pictures and of
// tiles; a leak of elements shows in their count.
size_t HeapLessKept(const inspector::Census& census) {
    const tovi::KeptForReuse& kept = census.keptByEngine;
    return census.heapBytes - kept.bitmapBytes - kept.elementPoolBytes;
}

std::string Describe(const inspector::Census& census, const inspector::Census& level) {
    const tovi::KeptForReuse& kept = census.keptByEngine;
    char text[256];
    std::snprintf(text, sizeof text,
                  "heap %zu KB, of which %zu KB kept for reuse, %zu KB not, from %zu KB; "
                  "%d bitmaps of %d pictures, element pool %zu KB, %d fonts; %d elements in no "
                  "window",
                  census.heapBytes / 1024, (census.heapBytes - HeapLessKept(census)) / 1024,
                  HeapLessKept(census) / 1024, HeapLessKept(level) / 1024, kept.bitmaps,
                  kept.pictureFiles, kept.elementPoolBytes / 1024, kept.fonts,
                  census.elementsInNoWindow);
    return text;
}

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
    std::printf("at rest: %s\n", Describe(level, level).c_str());

    for (unsigned done = 1; done <= actions; ++done) {
        user.Act();
        if (done % kActionsBetweenRests == 0 || done == actions) {
            // Chance alone seldom leaves this for last, where no later action can put it right.
            if (done == actions) {
                user.Rest(level.otherElements);
                user.BreakOffAnInstall();
            }
            const inspector::Census census = user.Rest(level.otherElements);
            std::printf("%u actions: %d tiles, %s\n", done, census.myToolTiles,
                        Describe(census, level).c_str());
            ASSERT_TRUE(census.heapsAreIntact);
            ASSERT_LT(HeapLessKept(census), HeapLessKept(level) + kAllowedGrowth);
        }
    }
    std::puts(user.Summary().c_str());
}

}  // namespace
}  // namespace abuse
