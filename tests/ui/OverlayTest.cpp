#include "TestApp.h"

namespace {

using Overlay = UiTest;

TEST_F(Overlay, FrameRateShowsZeroUntilEightDistinctSamplesThenTheirMedian) {
    TestRenderer *r = new TestRenderer;
    a->renderer = r;
    a->fontTexture = 3;
    showFPS = true;
    consoleVisible = menuVisible = false;
    // The ring is the process's: fifteen zero frame times (infinite rates,
    // never selected) push out whatever earlier tests left in it.
    frameTime = 0.0f;
    for (int i = 0; i < 15; i++) a->drawGUI();
    // Then fifteen frames of 10, 20, ..., 150 per second: nothing to show for
    // the first seven, and from the eighth on the eighth smallest rate, 80,
    // which the fifteenth makes the median of all fifteen.
    std::vector<std::string> shown;
    for (int i = 1; i <= 15; i++) {
        frameTime = 1.0f / (10.0f * static_cast<float>(i));
        a->drawn.clear();
        a->drawGUI();
        ASSERT_EQ(a->drawn.size(), 1u);
        shown.push_back(a->drawn[0].text);
    }
    std::vector<std::string> expected(7, "0");
    expected.resize(15, "80");
    EXPECT_EQ(shown, expected);
    const DrawnText &d = a->drawn[0];
    EXPECT_FLOAT_EQ(d.x, 0.02f);
    EXPECT_FLOAT_EQ(d.y, 0.02f);
    EXPECT_FLOAT_EQ(d.charWidth, 0.045f);
    EXPECT_FLOAT_EQ(d.charHeight, 0.07f);
    // The overlay state: font texture, alpha blending, no depth test, colour writes only.
    EXPECT_EQ(r->lastTexture, 3);
    EXPECT_EQ(r->lastSrcBlend, BLEND_SRC_ALPHA);
    EXPECT_EQ(r->lastDepthFunc, -1);
    EXPECT_EQ(r->lastMask, MASK_COLOR);

    // Fifteen equal samples leave fewer than eight distinct values.
    frameTime = 0.01f;
    for (int i = 0; i < 15; i++) a->drawGUI();
    EXPECT_EQ(a->drawn.back().text, "0");
}

TEST_F(Overlay, NothingWithoutAFontOrWithNothingShown) {
    TestRenderer *r = new TestRenderer;
    a->renderer = r;
    showFPS = menuVisible = consoleVisible = true;
    a->fontTexture = -1;
    a->drawGUI();
    EXPECT_TRUE(a->drawn.empty());
    EXPECT_EQ(r->blendCommits, 0);

    a->fontTexture = 0;
    showFPS = menuVisible = consoleVisible = false;
    a->drawGUI();
    EXPECT_TRUE(a->drawn.empty());
    EXPECT_EQ(r->blendCommits, 0);

    // With only the console shown the overlay state is still set, and no counter drawn.
    consoleVisible = true;
    a->drawGUI();
    EXPECT_EQ(r->blendCommits, 1);
    ASSERT_EQ(a->drawn.size(), 2u);
    EXPECT_EQ(a->drawn[0].text, ">");
}

}  // namespace
