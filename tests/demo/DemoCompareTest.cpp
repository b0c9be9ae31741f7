// The ways of comparing the modes, on real Mesa, headless: the keys and
// console commands that choose them, the views side by side, the loupe and
// the measured cost of the see-through objects.

#include "tests/demo/DemoRun.h"

#include "foundation/ErrorLog.h"
#include "framework/Config.h"
#include "framework/KeyCodes.h"
#include "framework/MenuSystem.h"
#include "opengl/GLExtensions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const unsigned char *pixel(const Image &image, int x, int y) {
    return image.getPixels() + 3 * (size_t(y) * size_t(image.getWidth()) + size_t(x));
}

// The first pixel (x, y) of the w by h rectangle at (ax, ay) in a that differs
// from the one at (bx, by) in b, as text; empty when all are equal.
std::string firstDifference(const Image &a, int ax, int ay, const Image &b, int bx, int by, int w, int h) {
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (memcmp(pixel(a, ax + x, ay + y), pixel(b, bx + x, by + y), 3) != 0)
                return std::to_string(x) + ", " + std::to_string(y);
    return "";
}

bool sameFrames(const Image &a, const Image &b) {
    return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight() &&
           firstDifference(a, 0, 0, b, 0, 0, a.getWidth(), a.getHeight()).empty();
}

// The far end of the corridor, where the fences across the passage stand,
// from the start position: the middle quarter of the frame.
std::string farFenceDifference(const Image &a, const Image &b) {
    const int w = a.getWidth() / 4, h = a.getHeight() / 4;
    return firstDifference(a, (a.getWidth() - w) / 2, (a.getHeight() - h) / 2, b, (b.getWidth() - w) / 2,
                           (b.getHeight() - h) / 2, w, h);
}

// The frame the menu draws for a mode and contrast, reached from the
// demo's start state with its keys: F1, Right or Left on "Mode: ", Down,
// Right on "Alpha contrast: " to flip it, Escape.
void chooseInMenu(DemoApp &demo, int mode, bool contrast) {
    demo.onKeyDown(keyMenu);
    for (int m = demo.mode; m < mode; m++) demo.onKeyDown(KEY_RIGHT);
    for (int m = demo.mode; m > mode; m--) demo.onKeyDown(KEY_LEFT);
    demo.onKeyDown(KEY_DOWN);
    if (demo.alphaContrast != contrast) demo.onKeyDown(KEY_RIGHT);
    demo.onKeyDown(KEY_UP);
    demo.onKeyDown(KEY_ESCAPE);
}

std::string command(DemoApp &demo, const char *line) {
    demo.consoleLine = line;
    String response;
    EXPECT_TRUE(demo.processCommand(response)) << line;
    demo.consoleLine = "";
    return response.getString();
}

class DemoCompare : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.start(demoFolder(), true, width, height));
        ASSERT_TRUE(run.loaded) << joinErrors();
        menuVisible = consoleVisible = waitingForKey = false;
        showFPS = false;
    }
    void TearDown() override { showFPS = true; }

    // Redraws the frame at width by height.
    void resize(int w, int h) {
        clientWidth = w;
        clientHeight = h;
        run.demo->onSize(w, h);
    }

    DemoRun run;
    int width = 256, height = 192;
};

// Each mode and contrast as the menu draws it, then the same through the
// keys and through the console commands, from the start state each time.
TEST_F(DemoCompare, KeysAndCommandsDrawWhatTheMenuDraws) {
    DemoApp &demo = *run.demo;
    struct Case {
        int mode;
        bool contrast;
        std::vector<int> keys;  // from the start: alpha to coverage, contrast on
        const char *modeCommand, *contrastCommand, *answer, *modeItem, *contrastItem;
    };
    const Case cases[] = {
        {MODE_ALPHA_BLEND, true, {'1'}, "mode blend", "contrast on", "Alpha blend \xB7 contrast on",
         "Mode: Alpha blend", "Alpha contrast: True"},
        {MODE_ALPHA_TEST, false, {'3', 'C'}, "mode testing", "contrast off", "Alpha testing \xB7 contrast off",
         "Mode: Alpha testing", "Alpha contrast: False"},
        {MODE_ALPHA_TO_COVERAGE, false, {'1', '2', 'C'}, "mode coverage", "contrast off",
         "Alpha to coverage \xB7 contrast off", "Mode: Alpha to coverage", "Alpha contrast: False"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        Image menu, keys, commands;
        chooseInMenu(demo, c.mode, c.contrast);
        ASSERT_EQ(demo.mode, c.mode);
        ASSERT_EQ(demo.alphaContrast, c.contrast);
        run.frame(menu);
        chooseInMenu(demo, MODE_ALPHA_TO_COVERAGE, true);

        for (int key : c.keys) demo.onKeyDown(unsigned(key));
        run.frame(keys);
        EXPECT_STREQ(demo.menus->root->items[0]->text, c.modeItem);
        EXPECT_STREQ(demo.menus->root->items[1]->text, c.contrastItem);
        chooseInMenu(demo, MODE_ALPHA_TO_COVERAGE, true);

        command(demo, c.modeCommand);
        EXPECT_EQ(command(demo, c.contrastCommand), c.answer);
        run.frame(commands);
        EXPECT_STREQ(demo.menus->root->items[0]->text, c.modeItem);
        chooseInMenu(demo, MODE_ALPHA_TO_COVERAGE, true);

        EXPECT_EQ(farFenceDifference(menu, keys), "");
        EXPECT_EQ(farFenceDifference(menu, commands), "");
        // The modes really differ there.
        Image start;
        run.frame(start);
        EXPECT_NE(farFenceDifference(menu, start), "");
        // The keys stay out of the key table, which moves the camera.
        for (int key : c.keys) EXPECT_FALSE(demo.keys[key]) << key;
    }
    const std::string help = command(demo, "help");
    EXPECT_NE(help.find("\nmode blend|coverage|testing: "), std::string::npos) << help;
    EXPECT_NE(help.find("\ncontrast on|off: "), std::string::npos) << help;
    EXPECT_EQ(command(demo, "mode"), "Alpha to coverage \xB7 contrast on");
    EXPECT_EQ(command(demo, "mode fast"), "Usage: mode blend|coverage|testing");
    EXPECT_EQ(command(demo, "contrast maybe"), "Usage: contrast on|off");
    EXPECT_EQ(demo.mode, MODE_ALPHA_TO_COVERAGE);
    EXPECT_TRUE(demo.alphaContrast);
}

// Rebound in the Controls menu, a binding answers to its new key only; bound
// to a key the framework takes first (the frame-rate toggle), it never acts.
TEST_F(DemoCompare, RebindingMovesAModeKey) {
    DemoApp &demo = *run.demo;
    Menu *controls = demo.controlsMenu;
    auto rebind = [&](const char *label, unsigned key) {
        for (unsigned i = 0; i < controls->items.getCount(); i++)
            if (strncmp(controls->items[i]->text, label, strlen(label)) == 0) controls->selected = int(i);
        demo.menus->current = controls;
        waitingForKey = true;
        demo.onKeyDown(key);
        demo.menus->current = demo.menus->root;
    };
    rebind("Alpha blend: ", 'B');
    EXPECT_EQ(demo.keyModeBlend, 'B');
    demo.onKeyDown('1');
    EXPECT_EQ(demo.mode, MODE_ALPHA_TO_COVERAGE);
    EXPECT_TRUE(demo.keys['1']);
    demo.onKeyDown('B');
    EXPECT_EQ(demo.mode, MODE_ALPHA_BLEND);

    rebind("Alpha contrast: ", unsigned(keyToggleFPS));
    demo.onKeyDown(unsigned(keyToggleFPS));
    EXPECT_TRUE(demo.alphaContrast);
    EXPECT_TRUE(showFPS);
}

// Each view of the three and of the six is the single view of its mode and
// contrast drawn at the view's size, pixel for pixel; the frame is sized so
// that the views differ by a pixel in width and height. V comes back to the
// single view as it was.
TEST_F(DemoCompare, EachViewIsTheSingleViewOfItsModeAtItsSize) {
    DemoApp &demo = *run.demo;
    resize(386, 193);
    Image before, after;
    run.frame(before);
    for (bool contrast : {false, true}) {
        demo.alphaContrast = contrast;
        for (int layout : {VIEWS_THREE, VIEWS_SIX}) {
            if (layout == VIEWS_SIX && !contrast) continue;
            SCOPED_TRACE(layout == VIEWS_SIX ? "six views" : contrast ? "three views, contrast on" : "three views");
            demo.views = layout;
            Image views;
            run.frame(views);
            const int count = demo.viewCount();
            ASSERT_EQ(count, layout == VIEWS_SIX ? 6 : 3);
            for (int i = 0; i < count; i++) {
                demo.views = layout;
                const DemoView view = demo.getView(i, 386, 193);
                demo.views = VIEWS_SINGLE;
                const int mode = demo.mode;
                const bool chosen = demo.alphaContrast;
                demo.mode = view.mode;
                demo.alphaContrast = view.alphaContrast;
                resize(view.width, view.height);
                Image single;
                run.frame(single);
                resize(386, 193);
                demo.mode = mode;
                demo.alphaContrast = chosen;
                // Images keep the top row first; views count from the bottom.
                const int top = 193 - view.y - view.height;
                EXPECT_EQ(firstDifference(views, view.x, top, single, 0, 0, view.width, view.height), "")
                    << "view " << i << " at " << view.x << ", " << top << ", " << view.width << "x" << view.height;
            }
            demo.views = VIEWS_SINGLE;
        }
    }
    // Mode and contrast are those chosen before; V cycles one, three, six, one.
    demo.alphaContrast = true;
    for (int expected : {VIEWS_THREE, VIEWS_SIX, VIEWS_SINGLE}) {
        demo.onKeyDown(unsigned(demo.keyViews));
        EXPECT_EQ(demo.views, expected);
    }
    run.frame(after);
    EXPECT_TRUE(sameFrames(before, after));
}

// The loupe's box, in the top right corner, holds the centre of the same
// frame enlarged four times with each pixel repeated, and the frame is
// otherwise untouched but for the box's border and the cross on the centre.
TEST_F(DemoCompare, LoupeHoldsTheCentreEnlargedFourTimesPixelForPixel) {
    DemoApp &demo = *run.demo;
    resize(320, 240);
    Image plain, loupe;
    run.frame(plain, 0, true);
    demo.onKeyDown(unsigned(keyLoupe));
    ASSERT_TRUE(demo.loupeVisible);
    run.frame(loupe, 0, true);
    demo.onKeyDown(unsigned(keyLoupe));

    const int size = GLApplication::loupeSize(320, 240), region = size / GLApplication::LOUPE_ZOOM;
    ASSERT_EQ(size, 80);
    int boxX, boxY;
    GLApplication::loupeCorner(320, 240, boxX, boxY);
    const int boxTop = 240 - boxY - size, regionX = (320 - region) / 2, regionTop = 240 - (240 - region) / 2 - region;
    EXPECT_GT(boxX + size, 300);
    EXPECT_LT(boxTop, 20);
    int mismatches = 0, outside = 0;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++)
            mismatches +=
                memcmp(pixel(loupe, boxX + x, boxTop + y), pixel(plain, regionX + x / 4, regionTop + y / 4), 3) != 0;
    EXPECT_EQ(mismatches, 0);
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++) {
            const bool nearBox = x >= boxX - 2 && x < boxX + size + 2 && y >= boxTop - 2 && y < boxTop + size + 2;
            const bool nearCross = x >= 160 - 8 && x <= 160 + 8 && y >= 120 - 8 && y <= 120 + 8;
            if (!nearBox && !nearCross) outside += memcmp(pixel(loupe, x, y), pixel(plain, x, y), 3) != 0;
        }
    EXPECT_EQ(outside, 0);
    // The centre region is not flat: the comparison saw the scene.
    EXPECT_NE(firstDifference(plain, regionX, regionTop, plain, regionX + 1, regionTop, region - 1, region), "");
}

// Every mode, with and without contrast, gets a time of its own from the GL's
// timer; without the extension the legend says "n/a".
TEST_F(DemoCompare, QuadTimeIsMeasuredPerModeAndNotAvailableWithoutTheExtension) {
    DemoApp &demo = *run.demo;
    ASSERT_TRUE(GL_ARB_timer_query);
    for (int mode = MODE_ALPHA_BLEND; mode <= MODE_ALPHA_TEST; mode++)
        for (bool contrast : {false, true}) {
            demo.mode = mode;
            demo.alphaContrast = contrast;
            EXPECT_LT(demo.quadMilliseconds(mode, contrast), 0.0f);
            Image image;
            for (int i = 0; i < 4; i++) run.frame(image);
            const float ms = demo.quadMilliseconds(mode, contrast);
            EXPECT_GT(ms, 0.0f) << mode << contrast;
            EXPECT_LT(ms, 1000.0f) << mode << contrast;
            char expected[64];
            snprintf(expected, sizeof(expected), "\nquads %.2f ms \xB7 4 of 6 samples \xB7 256x192", double(ms));
            EXPECT_NE(std::string(demo.describeState().getString()).find(expected), std::string::npos)
                << demo.describeState().getString();
        }
    GL_ARB_timer_query = false;
    Image image;
    run.frame(image);
    const std::string state = demo.describeState().getString();
    GL_ARB_timer_query = true;
    EXPECT_NE(state.find("\nquads n/a \xB7 4 of 6 samples"), std::string::npos) << state;
}

}  // namespace
