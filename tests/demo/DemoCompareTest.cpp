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

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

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

// The single view's frame of every mode and contrast, by mode, then contrast.
struct SingleFrames {
    Image frames[3][2];
};

void drawSingleFrames(DemoRun &run, SingleFrames &single) {
    DemoApp &demo = *run.demo;
    const int layout = demo.views, mode = demo.mode;
    const bool contrast = demo.alphaContrast;
    demo.views = VIEWS_SINGLE;
    for (int m = MODE_ALPHA_BLEND; m <= MODE_ALPHA_TEST; m++)
        for (bool c : {false, true}) {
            demo.mode = m;
            demo.alphaContrast = c;
            run.frame(single.frames[m][c]);
        }
    demo.views = layout;
    demo.mode = mode;
    demo.alphaContrast = contrast;
}

// Each view of the three and of the six holds the single view's pixels of
// its region around the focus, in the view's mode and contrast: with the
// focus at the centre and, through the mouse, near a corner (where the
// regions are kept inside the frame), in a frame whose views differ by a
// pixel in width and height, and in one with the legend's bar above them.
// V comes back to the single view as it was.
TEST_F(DemoCompare, EachViewIsTheSingleViewsRegionAroundTheFocus) {
    DemoApp &demo = *run.demo;
    struct Case {
        int width, height;
        bool legend;
        int mouseX, mouseY;  // from the top left; -1: the focus stays at the centre
        const char *name;
    };
    const Case cases[] = {
        {386, 193, false, -1, -1, "386x193, centre"},
        {386, 193, false, 30, 20, "386x193, near the top left"},
        {320, 240, true, -1, -1, "320x240 with the legend, centre"},
        {320, 240, true, 300, 230, "320x240 with the legend, near the bottom right"},
    };
    Image before;
    run.frame(before);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resize(c.width, c.height);
        showFPS = c.legend;
        if (c.mouseX >= 0) demo.onMouseMove(c.mouseX, c.mouseY);
        else demo.setFocus(c.width / 2, c.height / 2);
        int fx, fy;
        demo.getFocus(fx, fy);
        EXPECT_EQ(fx, c.mouseX >= 0 ? c.mouseX : c.width / 2);
        EXPECT_EQ(fy, c.mouseX >= 0 ? c.height - 1 - c.mouseY : c.height / 2);
        SingleFrames single;
        drawSingleFrames(run, single);
        for (int layout : {VIEWS_THREE, VIEWS_SIX})
            for (bool contrast : {false, true}) {
                if (layout == VIEWS_SIX && contrast) continue;
                SCOPED_TRACE(layout == VIEWS_SIX ? "six views" : contrast ? "three views, contrast on" : "three views");
                demo.views = layout;
                demo.alphaContrast = contrast;
                Image views;
                run.frame(views);
                ASSERT_EQ(demo.viewCount(), layout == VIEWS_SIX ? 6 : 3);
                const int bar = c.legend ? int(0.13f * float(c.height) + 0.5f) : 0;
                int covered = 0;
                for (int i = 0; i < demo.viewCount(); i++) {
                    const DemoView view = demo.getView(i);
                    covered += view.width * view.height;
                    EXPECT_GE(view.regionX, 0);
                    EXPECT_LE(view.regionX + view.width, c.width);
                    EXPECT_GE(view.regionY, 0);
                    EXPECT_LE(view.regionY + view.height, c.height);
                    // The focus is in every region, at its centre unless the frame's edge is nearer.
                    EXPECT_EQ(view.regionX, std::min(std::max(fx - view.width / 2, 0), c.width - view.width));
                    EXPECT_EQ(view.regionY, std::min(std::max(fy - view.height / 2, 0), c.height - view.height));
                    // Images keep the top row first; views count from the bottom.
                    const int top = c.height - view.y - view.height;
                    const int regionTop = c.height - view.regionY - view.height;
                    EXPECT_EQ(firstDifference(views, view.x, top, single.frames[view.mode][view.alphaContrast],
                                              view.regionX, regionTop, view.width, view.height),
                              "")
                        << "view " << i << " at " << view.x << ", " << top << ", " << view.width << "x"
                        << view.height << " of the region at " << view.regionX << ", " << regionTop;
                }
                // The views fill the frame below the bar.
                EXPECT_EQ(covered, c.width * (c.height - bar));
            }
        demo.views = VIEWS_SINGLE;
        demo.alphaContrast = true;
    }
    showFPS = false;
    resize(256, 192);
    // V cycles one, three, six, one.
    for (int expected : {VIEWS_THREE, VIEWS_SIX, VIEWS_SINGLE}) {
        demo.onKeyDown(unsigned(demo.keyViews));
        EXPECT_EQ(demo.views, expected);
    }
    Image after;
    run.frame(after);
    EXPECT_TRUE(sameFrames(before, after));
}

// The focus keys step the focus by a thirtieth of the frame's height and
// keep it inside the frame.
TEST_F(DemoCompare, FocusKeysMoveTheFocusInsideTheFrame) {
    DemoApp &demo = *run.demo;
    struct Case {
        int key;
        int presses;
        int x, y;  // the focus after them, from the centre (128, 96)
    };
    const Case cases[] = {
        {demo.keyFocusLeft, 1, 122, 96}, {demo.keyFocusRight, 2, 140, 96}, {demo.keyFocusUp, 1, 128, 102},
        {demo.keyFocusDown, 3, 128, 78},  {demo.keyFocusLeft, 40, 0, 96},   {demo.keyFocusUp, 40, 128, 191},
    };
    for (const Case &c : cases) {
        demo.setFocus(128, 96);
        for (int i = 0; i < c.presses; i++) demo.onKeyDown(unsigned(c.key));
        int x, y;
        demo.getFocus(x, y);
        EXPECT_EQ(x, c.x) << c.key << " " << c.presses;
        EXPECT_EQ(y, c.y) << c.key << " " << c.presses;
        EXPECT_FALSE(demo.keys[c.key]) << c.key;
    }
}

// In every layout, each view's loupe box holds the view's spot around the
// focus enlarged four times with each pixel repeated, and the frame is
// otherwise untouched but for the boxes' borders and the crosses on the
// focus (and the views' labels, which tell the time of each frame); with
// the focus under the top right corner the box moves left.
TEST_F(DemoCompare, EachViewsLoupeHoldsItsSpotEnlargedFourTimesPixelForPixel) {
    DemoApp &demo = *run.demo;
    const int width = 320, height = 240;
    resize(width, height);
    struct Case {
        int layout;
        int focusX, focusY;  // from the bottom left
    };
    const Case cases[] = {
        {VIEWS_SINGLE, 160, 120}, {VIEWS_SINGLE, 300, 230}, {VIEWS_THREE, 160, 120},
        {VIEWS_THREE, 40, 200},   {VIEWS_SIX, 160, 120},    {VIEWS_SIX, 250, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.layout) + " views layout, focus " + std::to_string(c.focusX) + ", " +
                     std::to_string(c.focusY));
        demo.views = c.layout;
        demo.setFocus(c.focusX, c.focusY);
        Image plain, loupe;
        run.frame(plain, 0, true);
        demo.onKeyDown(unsigned(keyLoupe));
        ASSERT_TRUE(demo.loupeVisible);
        run.frame(loupe, 0, true);
        demo.onKeyDown(unsigned(keyLoupe));

        std::vector<GLApplication::ViewPlacement> placements;
        for (unsigned i = 0; i < demo.viewPlacements().getCount(); i++) placements.push_back(demo.viewPlacements()[i]);
        if (placements.empty()) placements.push_back({0, 0, width, height, 0, 0});
        ASSERT_EQ(int(placements.size()), demo.viewCount());
        std::vector<bool> touched(size_t(width * height), false);
        auto touch = [&](int left, int top, int right, int bottom) {
            for (int y = std::max(top, 0); y < std::min(bottom, height); y++)
                for (int x = std::max(left, 0); x < std::min(right, width); x++) touched[size_t(y * width + x)] = true;
        };
        for (const GLApplication::ViewPlacement &view : placements) {
            const int size = GLApplication::loupeSize(view.width, view.height), spot = size / GLApplication::LOUPE_ZOOM;
            ASSERT_GT(spot, 0);
            int spotX, spotY, boxX, boxY;
            demo.loupeSpot(view, spotX, spotY);
            GLApplication::loupeCorner(view.width, view.height, c.focusX - view.regionX, c.focusY - view.regionY,
                                       boxX, boxY);
            // The spot holds the focus and lies in the view's region.
            EXPECT_LE(spotX, c.focusX);
            EXPECT_LT(c.focusX, spotX + spot);
            EXPECT_GE(spotX, view.regionX);
            EXPECT_LE(spotX + spot, view.regionX + view.width);
            // In image rows from the top: the box, and the spot where the view shows it.
            const int boxLeft = view.x + boxX, boxTop = height - view.y - boxY - size;
            const int spotLeft = view.x + spotX - view.regionX, spotTop = height - (view.y + spotY - view.regionY) - spot;
            int mismatches = 0;
            for (int y = 0; y < size; y++)
                for (int x = 0; x < size; x++)
                    mismatches += memcmp(pixel(loupe, boxLeft + x, boxTop + y),
                                         pixel(plain, spotLeft + x / 4, spotTop + y / 4), 3) != 0;
            EXPECT_EQ(mismatches, 0) << "box at " << boxLeft << ", " << boxTop;
            // The box stays inside its view, off the focus.
            EXPECT_GE(boxX, 0);
            EXPECT_LE(boxX + size, view.width);
            EXPECT_GE(boxY, 0);
            EXPECT_LE(boxY + size, view.height);
            const int crossX = view.x + c.focusX - view.regionX, crossY = height - 1 - (view.y + c.focusY - view.regionY);
            EXPECT_FALSE(crossX >= boxLeft && crossX < boxLeft + size && crossY >= boxTop && crossY < boxTop + size);
            touch(boxLeft - 2, boxTop - 2, boxLeft + size + 2, boxTop + size + 2);
            touch(crossX - 8, crossY - 8, crossX + 9, crossY + 9);
            // The label in the bottom left corner of a view side by side tells the time its quads took.
            if (c.layout != VIEWS_SINGLE)
                touch(view.x, height - view.y - int(0.09f * float(height)), view.x + view.width, height - view.y);
        }
        int outside = 0;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                if (!touched[size_t(y * width + x)]) outside += memcmp(pixel(loupe, x, y), pixel(plain, x, y), 3) != 0;
        EXPECT_EQ(outside, 0);
    }
    // The centre's spot is not flat: the comparison saw the scene.
    demo.views = VIEWS_SINGLE;
    demo.setFocus(160, 120);
    Image plain;
    run.frame(plain);
    EXPECT_NE(firstDifference(plain, 140, 100, plain, 141, 100, 40, 40), "");
}

// B shows the single view of the chosen mode and of the choice before it
// (or the one "Blink with: " names) in turn, half a second each, in any
// layout, the legend naming the one shown; pressed again, it stops.
TEST_F(DemoCompare, BlinkAlternatesBetweenTheChoiceAndTheOneBefore) {
    DemoApp &demo = *run.demo;
    const float savedFrameTime = frameTime;
    Image testing, coverage, views;
    demo.onKeyDown('3');
    run.frame(testing);
    demo.mode = MODE_ALPHA_TO_COVERAGE;
    run.frame(coverage);
    demo.mode = MODE_ALPHA_TEST;
    demo.views = VIEWS_SIX;
    run.frame(views);
    ASSERT_FALSE(sameFrames(testing, coverage));

    frameTime = 0.25f;
    demo.onKeyDown(unsigned(demo.keyBlink));
    ASSERT_TRUE(demo.blinking);
    // Each frame a quarter of a second: every second pair shows the choice before.
    for (int i = 0; i < 8; i++) {
        Image image;
        run.frame(image);
        const bool before = (i + 1) / 2 % 2 == 1;
        EXPECT_TRUE(sameFrames(image, before ? coverage : testing)) << "frame " << i;
        const std::string state = demo.describeState().getString();
        const std::string shown = before ? "Alpha to coverage \xB7 contrast on \xB7 blinking with Alpha testing"
                                         : "Alpha testing \xB7 contrast on \xB7 blinking with Alpha to coverage";
        EXPECT_EQ(state.find(shown), 0u) << state;
    }
    EXPECT_EQ(demo.mode, MODE_ALPHA_TEST);
    demo.onKeyDown(unsigned(demo.keyBlink));
    EXPECT_FALSE(demo.blinking);
    Image after;
    run.frame(after);
    EXPECT_TRUE(sameFrames(after, views));

    demo.views = VIEWS_SINGLE;
    demo.mode = MODE_ALPHA_BLEND;
    demo.alphaContrast = false;
    Image blendOff;
    run.frame(blendOff);
    demo.mode = MODE_ALPHA_TEST;
    demo.alphaContrast = true;
    for (unsigned key : {unsigned(keyMenu), KEY_DOWN, KEY_DOWN, KEY_RIGHT, unsigned(keyMenu)}) demo.onKeyDown(key);
    EXPECT_STREQ(demo.menus->root->items[2]->text, "Blink with: Alpha blend, contrast off");
    demo.onKeyDown(unsigned(demo.keyBlink));
    Image shown, other;
    run.frame(shown);
    run.frame(other);
    demo.onKeyDown(unsigned(demo.keyBlink));
    frameTime = savedFrameTime;
    EXPECT_TRUE(sameFrames(shown, testing));
    EXPECT_TRUE(sameFrames(other, blendOff));
}

// D shows each pixel's change since the frame before: black while the
// camera stands still, in one view and side by side, and where it moves the
// mean change of the three channels four times over.
TEST_F(DemoCompare, DifferenceIsBlackWhileStillAndFourTimesTheChangeWhileMoving) {
    DemoApp &demo = *run.demo;
    const vec3 from = demo.position, step = vec3{0, 0, 1.5f};
    Image before, moved;
    run.frame(before);
    demo.position = from + step;
    run.frame(moved);
    demo.position = from;

    demo.onKeyDown(unsigned(demo.keyDifference));
    ASSERT_TRUE(demo.differenceVisible);
    const int width = before.getWidth(), height = before.getHeight();
    // The brightest grey above the views' labels (the outline is coloured).
    auto brightest = [&](const Image &image) {
        int most = 0;
        for (int y = 0; y < height * 3 / 4; y++)
            for (int x = 0; x < width; x++) {
                const unsigned char *p = pixel(image, x, y);
                if (p[0] == p[1] && p[1] == p[2]) most = std::max(most, int(p[0]));
            }
        return most;
    };
    for (int layout : {VIEWS_SINGLE, VIEWS_THREE}) {
        SCOPED_TRACE(layout == VIEWS_SINGLE ? "single view" : "three views");
        demo.views = layout;
        // The first frame of the three views differs from the single view before it.
        Image first, still;
        run.frame(first, 0, true);
        run.frame(still, 0, true);
        if (layout == VIEWS_SINGLE) {
            EXPECT_EQ(brightest(first), 0);
        }
        EXPECT_EQ(brightest(still), 0);
    }
    demo.views = VIEWS_SINGLE;
    Image change;
    run.frame(change, 0, true);
    demo.position = from + step;
    run.frame(change, 0, true);
    int wrong = 0, changed = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const unsigned char *a = pixel(before, x, y), *b = pixel(moved, x, y), *d = pixel(change, x, y);
            const int sum = abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2]);
            const float expected = std::min(255.0f, 4.0f * float(sum) / 3.0f);
            wrong += fabsf(float(d[0]) - expected) > 1.0f || d[1] != d[0] || d[2] != d[0];
            changed += d[0] > 0;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(changed, width * height / 10);
    // Off and on again, the first frame has nothing before it.
    demo.onKeyDown(unsigned(demo.keyDifference));
    run.frame(change, 0, true);
    demo.onKeyDown(unsigned(demo.keyDifference));
    demo.position = from;
    run.frame(change, 0, true);
    EXPECT_EQ(brightest(change), 0);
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
