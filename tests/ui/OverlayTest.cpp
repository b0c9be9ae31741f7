#include "TestApp.h"

#include "framework/Config.h"

#include <algorithm>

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

// The graph shows the last five seconds of frames, one step each, newest at
// the right, under a scale that fits the slowest of them; older frames take
// no part, however slow.
TEST_F(Overlay, FrameGraphStepsThroughTheLastFiveSecondsOnAScaleThatFitsThem) {
    a->renderer = new TestRenderer;
    a->fontTexture = 0;
    showFPS = consoleVisible = menuVisible = false;
    a->onKeyDown(keyFrameGraph);
    ASSERT_TRUE(a->frameGraphVisible);
    for (int i = 0; i < 100; i++) a->frameTimes.add(0.25f);
    // 320 frames of 1/64 s, the last one added by the overlay pass itself.
    for (int i = 0; i < 319; i++) a->frameTimes.add(1.0f / 64.0f);
    frameTime = 1.0f / 64.0f;
    a->drawGUI();

    ASSERT_EQ(a->lines.size(), 2u);  // the box, then the steps
    const std::vector<float> &steps = a->lines[1];
    ASSERT_EQ(steps.size(), 2u * 2u * (320u + 319u));
    float minX = 1, maxX = 0;
    for (size_t i = 0; i < steps.size(); i += 2) {
        minX = std::min(minX, steps[i]);
        maxX = std::max(maxX, steps[i]);
        // 15.6 ms on a 20 ms scale between the box's top (0.70) and bottom (0.95).
        EXPECT_NEAR(steps[i + 1], 0.95f - 0.25f * 0.78125f, 1e-4f);
    }
    EXPECT_NEAR(minX, 0.56f, 1e-4f);
    EXPECT_NEAR(maxX, 0.98f, 1e-4f);
    std::vector<std::string> labels;
    for (const DrawnText &d : a->drawn) labels.push_back(d.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"20 ms", "10 ms", "frame time, last 5 s"}));

    // The menu covers it; the key takes it away.
    a->lines.clear();
    menuVisible = true;
    a->drawGUI();
    menuVisible = false;
    EXPECT_TRUE(a->lines.empty());
    a->onKeyDown(keyFrameGraph);
    a->drawGUI();
    EXPECT_TRUE(a->lines.empty());
}

}  // namespace
