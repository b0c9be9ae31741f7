/*
 * Checks how a list of display modes is built, narrowed and searched without a real display. Each
 * test hands a made-up enumeration to the headless platform and then constructs a list; that order
 * matters because the list takes its modes at construction. Results are compared as short texts,
 * which leave out the colour depth, or as distances worked out by hand.
 */
#include "framework/DisplayModeList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Modes = std::vector<platform::DisplayMode>;

// Builds a list from an enumeration of modes through the headless platform.
struct DisplayModes : ::testing::Test {
    // A fatal failure here makes the test framework skip the test body, so no test goes on without
    // a platform.
    void SetUp() override { ASSERT_TRUE(platform::initHeadless()); }
    void TearDown() override { platform::quit(); }

    static void enumerate(const Modes &modes) {
        platform::setTestDisplayModes(modes.data(), static_cast<int>(modes.size()));
    }

    // "WxH@R" for each mode, in list order.
    static std::vector<std::string> describe(const DisplayModeList &list) {
        std::vector<std::string> out;
        for (unsigned i = 0; i < list.getModeCount(); i++) {
            const DisplayMode &m = list.getMode(i);
            out.push_back(std::to_string(m.width) + "x" + std::to_string(m.height) + "@" + std::to_string(m.refreshRate));
        }
        return out;
    }
};

TEST_F(DisplayModes, SortsByPixelCountKeepingEnumerationOrderOfEqualCounts) {
    // 1600x768 and 1280x960 both hold 1228800 pixels, so only a stable sort keeps 1600x768,
    // enumerated first, ahead of the other two, and 60 Hz ahead of 75 Hz.
    enumerate({{1600, 768, 32, 60}, {1024, 768, 32, 60}, {1280, 960, 32, 60}, {640, 480, 32, 60}, {1280, 960, 32, 75}});
    DisplayModeList list;
    EXPECT_EQ(describe(list), (std::vector<std::string>{"640x480@60", "1024x768@60", "1600x768@60", "1280x960@60",
                                                        "1280x960@75"}));
    // Every record stays, and each mode still names its own.
    ASSERT_EQ(list.deviceModeCount, 5);
    for (unsigned i = 0; i < list.getModeCount(); i++) {
        const DisplayMode &m = list.getMode(i);
        // The index has to travel with its mode through the sort. Width and rate together differ
        // in all five records, so a mode that points at the wrong record cannot pass.
        const platform::DisplayMode &record = list.deviceModes[static_cast<unsigned>(m.deviceModeIndex)];
        EXPECT_EQ(record.width, m.width);
        EXPECT_EQ(record.refreshRate, m.refreshRate);
    }
}

TEST_F(DisplayModes, StartupFilterAndThinning) {
    // The 16-bit 640x480 mode runs at exactly 85 Hz, so if the depth filter let it through it
    // would show up as 640x480@85.
    enumerate({{1024, 768, 32, 60},  {1024, 768, 32, 75}, {1024, 768, 32, 85}, {1024, 768, 32, 100},
               {800, 600, 32, 60},   {800, 600, 32, 72},  {800, 600, 32, 100}, {640, 480, 32, 75},
               {640, 480, 32, 95},   {640, 480, 16, 85},  {320, 240, 32, 85},  {1280, 1024, 32, 0},
               {1280, 1024, 32, 0}});
    DisplayModeList list;
    list.filterModes(640, 480, 32, 2147483647, 2147483647, 2147483647, 0, 2147483647);
    list.thinRefreshRates(85);
    // 72 Hz is 13 from 85 and beats 100 at 15; 75 and 95 tie and the first
    // enumerated wins; equal best rates all stay.
    EXPECT_EQ(describe(list),
              (std::vector<std::string>{"640x480@75", "800x600@72", "1024x768@85", "1280x1024@0", "1280x1024@0"}));
    EXPECT_EQ(list.deviceModeCount, 13);
    EXPECT_EQ(list.deviceModes.getCount(), 13u);
}

TEST_F(DisplayModes, ClosestModeWeighsSizeOverRefreshRate) {
    enumerate({{800, 600, 32, 60}, {1024, 768, 32, 60}, {1024, 769, 32, 85}, {1280, 1024, 16, 85}});
    DisplayModeList list;
    struct Case {
        int width, height, bits, refresh;
        std::string expected;
    } cases[] = {
        {1280, 1024, 32, 85, "1024x769@85"},  // 16 bits fewer outweighs any size
        {1024, 768, 32, 85, "1024x768@60"},   // one pixel outweighs 25 Hz
        {1024, 769, 32, 300, "1024x769@85"},
        {640, 480, 32, 60, "800x600@60"},
    };
    // The smallest distance wins. For 1280x1024 at 32 bits the 16-bit mode is 16 * 256 * 256 =
    // 1048576 away, but 1024x769 only (256 + 255) * 256 = 130816. For 1024x768 at 85 Hz, being 25
    // Hz off costs 25 while one extra row costs 256.
    for (const Case &c : cases) {
        int i = list.closestMode(c.width, c.height, c.bits, c.refresh);
        ASSERT_GE(i, 0);
        EXPECT_EQ(describe(list)[static_cast<unsigned>(i)], c.expected) << c.width << "x" << c.height;
    }
    // Mode 0 is 800x600 with 32 bits at 60 Hz, so it is off by 8 bits, 1 column, 2 rows and 15 Hz:
    // 2051 * 256 + 15 = 525071. Differences count in both directions, as 801 lies above and 598
    // below.
    EXPECT_EQ(DisplayModeList::modeDistance(list.getMode(0), 801, 598, 24, 75), (8u * 256 + 2 + 1) * 256 + 15);
    EXPECT_TRUE(list.setClosestMode(1024, 768, 32, 85));
}

TEST_F(DisplayModes, EmptyListRefusesEveryMode) {
    // The only mode is too small and too shallow for the filter, so the list runs empty by
    // filtering, and thinning has to cope with that as well.
    enumerate({{320, 200, 8, 70}});
    DisplayModeList list;
    list.filterModes(640, 480, 32, 2147483647, 2147483647, 2147483647, 0, 2147483647);
    list.thinRefreshRates(85);
    EXPECT_EQ(list.getModeCount(), 0u);
    // -1 is not a valid index, so a caller has to test for it before asking for the mode.
    EXPECT_EQ(list.closestMode(1024, 768, 32, 85), -1);
    EXPECT_FALSE(list.setClosestMode(1024, 768, 32, 85));
    EXPECT_FALSE(list.setMode(0));
}

}  // namespace
