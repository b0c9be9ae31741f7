/*
 * Feeds window, key and mouse events to the application and checks the globals, key table, menus
 * and cursor state that result. Tests open a window, queue events and call pump to have them
 * handled; pump's result is read as whether the window closed. Some key presses go straight to
 * onKeyDown instead. Flags such as fullscreen, menuVisible and mouseCaptured are globals shared
 * with the program, so loops over cases set them anew and close the window before the next pass.
 */
#include "framework/Menu.h"
#include "framework/MenuItem.h"
#include "framework/MenuSystem.h"
#include "tests/framework/FrameworkFixture.h"

#include <cstring>

using RoutingTest = FrameworkTest;

TEST_F(RoutingTest, CreationStoresWindowAndReportsSizeBeforeAnythingElse)
{
    platform::Window *w = openWindow(100, 50, 800, 600);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(app->hwnd, w);
    EXPECT_EQ(clientWidth, 800);
    EXPECT_EQ(clientHeight, 600);
    // The centre is in screen coordinates: 100 + 800 / 2 = 500 across and 50 + 600 / 2 = 350 down.
    EXPECT_EQ(centreX, 500);
    EXPECT_EQ(centreY, 350);
    EXPECT_STREQ(platform::getWindowTitle(w), "800x600");
    // The comparison is with the whole log, so a second onSize or another logged call before or
    // after it would fail here too.
    EXPECT_EQ(log, (std::vector<std::string>{"onSize 800x600"}));
}

TEST_F(RoutingTest, ResizeReachesOnSizeAndTitleButPureMoveDoesNot)
{
    platform::Window *w = openWindow();
    // Drops the onSize entry left by creation, so that the log holds only what the move causes.
    log.clear();

    // The last argument marks a pure move. The size passed still goes into the windowed rectangle,
    // 10 + 801 = 811 and 20 + 601 = 621, but onSize is not called for it.
    pushMove(w, 10, 20, 801, 601, true);
    pump();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(windowedLeft, 10);
    EXPECT_EQ(windowedTop, 20);
    EXPECT_EQ(windowedRight, 811);
    EXPECT_EQ(windowedBottom, 621);
    // An odd size shows the rounding: 801 / 2 is cut to 400 and 601 / 2 to 300.
    EXPECT_EQ(centreX, 10 + 400);
    EXPECT_EQ(centreY, 20 + 300);

    pushMove(w, 10, 20, 640, 480, false);
    pump();
    EXPECT_EQ(log, (std::vector<std::string>{"onSize 640x480"}));
    EXPECT_EQ(clientWidth, 640);
    EXPECT_STREQ(platform::getWindowTitle(w), "640x480");
}

TEST_F(RoutingTest, WindowedRectangleKeptWhileRecreatingOrFullscreen)
{
    struct Case {
        bool recreate, full;
    } cases[] = {{true, false}, {false, true}};
    // Either flag alone must be enough to protect the windowed rectangle, so each is tried without
    // the other.
    for (const Case &c : cases) {
        platform::Window *w = openWindow(100, 50, 800, 600);
        recreateWindow = c.recreate;
        fullscreen = c.full;
        pushMove(w, 0, 0, 1024, 768, false);
        pump();
        // Still the rectangle from openWindow: 100 to 100 + 800 across, and down to 50 + 600. The
        // centre and client size below do follow the move, 0 + 1024 / 2 = 512.
        EXPECT_EQ(windowedLeft, 100);
        EXPECT_EQ(windowedRight, 900);
        EXPECT_EQ(windowedBottom, 650);
        EXPECT_EQ(centreX, 512);
        EXPECT_EQ(clientWidth, 1024);
        recreateWindow = fullscreen = false;
        platform::destroyWindow(w);
        pump();
    }
}

// What one key press does, by the state it meets.
TEST_F(RoutingTest, KeyDownRulesApplyInOrder)
{
    // The four flags before the key are the state the press meets; the six after it are what must
    // hold once the press and its events are handled.
    struct Case {
        const char *what;
        bool menu, console, full, captured;
        unsigned key;
        bool menuAfter, consoleAfter, inTable, closes, capturedAfter, fpsFlipped;
    } cases[] = {
        {"menu key opens the menu", false, false, false, false, 112, true, false, false, false, false, false},
        {"menu key ignored under the console", false, true, false, false, 112, false, true, false, false, false, false},
        {"console key ignored under the menu", true, false, false, false, 9, true, false, false, false, false, false},
        {"console key opens the console", false, false, false, false, 9, false, true, false, false, false, false},
        {"movement key goes to the menu", true, false, false, false, 38, true, false, false, false, false, false},
        {"movement key goes to the console", false, true, false, false, 38, false, true, false, false, false, false},
        {"movement key reaches the table", false, false, false, false, 38, false, false, true, false, false, false},
        {"Escape releases a captured mouse", false, false, false, true, 27, false, false, false, false, false, false},
        {"Escape without capture closes", false, false, false, false, 27, false, false, false, true, false, false},
        {"Escape in fullscreen closes", false, false, true, true, 27, false, false, false, true, true, false},
        {"Escape closes the menu, not the window", true, false, false, false, 27, false, false, false, false, false, false},
        {"Space toggles the frame rate", false, false, false, false, 32, false, false, false, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::Window *w = openWindow();
        menuVisible = c.menu;
        consoleVisible = c.console;
        fullscreen = c.full;
        mouseCaptured = c.captured;
        // Space flips showFPS, so the test compares with the value before the press and puts it
        // back afterwards.
        bool fps = showFPS;
        // A movement key stays down in the table until it is released, so a press from an earlier
        // case would otherwise still be there.
        memset(app->keys, 0, sizeof(app->keys));

        app->onKeyDown(c.key);
        // Closing is seen only once the events are pumped, not when onKeyDown returns.
        bool closed = pump();

        EXPECT_EQ(menuVisible, c.menuAfter);
        EXPECT_EQ(consoleVisible, c.consoleAfter);
        EXPECT_EQ(app->keys[c.key], c.inTable);
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(mouseCaptured, c.capturedAfter);
        EXPECT_EQ(showFPS != fps, c.fpsFlipped);
        showFPS = fps;
        fullscreen = menuVisible = consoleVisible = false;
        // A case that closed has no window left to destroy. For the others the pump after
        // destroyWindow uses up the closing events, which would otherwise reach the next case.
        if (!closed) {
            platform::destroyWindow(w);
            pump();
        }
    }
}

TEST_F(RoutingTest, CapturedKeyBecomesTheBindingAndNothingElse)
{
    platform::Window *w = openWindow();
    app->initDisplayModes();
    app->initGUI();
    Menu *controls = app->controlsMenu;
    ASSERT_NE(controls, nullptr);
    // The item is found by its label, whose first 9 characters are "Forward: ", so its place in
    // the menu may change. If no label matches, -1 remains and the assertion below stops the test
    // before it is used as an index.
    int forward = -1;
    for (unsigned i = 0; i < controls->items.getCount(); i++) {
        if (strncmp(controls->items[i]->text, "Forward: ", 9) == 0) forward = static_cast<int>(i);
    }
    ASSERT_GE(forward, 0);
    // The captured key goes to the selected item of the current menu, so both are set before
    // waitingForKey.
    app->menus->current = controls;
    controls->selected = forward;

    waitingForKey = true;
    app->onKeyDown('W');
    EXPECT_EQ(keyForward, 'W');
    // The press is used up by the binding; were it also put in the table, the newly bound key
    // would count as held.
    EXPECT_FALSE(app->keys['W']);
    EXPECT_FALSE(waitingForKey);

    // Escape is captured too: it cancels (no name) instead of closing.
    waitingForKey = true;
    app->onKeyDown(27);
    EXPECT_FALSE(pump());
    EXPECT_EQ(keyForward, 'W');
    EXPECT_STREQ(controls->items[forward]->text, "Forward: W");
    (void)w;
}

TEST_F(RoutingTest, KeyReleaseReachesTheTableWhateverIsShown)
{
    platform::Window *w = openWindow();
    app->onKeyDown(38);
    menuVisible = true;
    push(platform::EVENT_KEY_UP, w, 38);
    consoleVisible = true;
    // Set by hand, because under the menu or console a movement key press does not reach the
    // table, as the cases above show.
    app->keys[40] = true;
    push(platform::EVENT_KEY_UP, w, 40);
    pump();
    EXPECT_FALSE(app->keys[38]);
    EXPECT_FALSE(app->keys[40]);
}

TEST_F(RoutingTest, AltEnterSwitchesAndClosesOtherSystemKeysDoNothing)
{
    platform::Window *w = openWindow();
    push(platform::EVENT_SYSKEY_DOWN, w, 115, true);  // Alt+F4
    push(platform::EVENT_SYSKEY_DOWN, w, 13, false);  // Enter without Alt
    EXPECT_FALSE(pump());
    EXPECT_FALSE(fullscreen);

    push(platform::EVENT_SYSKEY_DOWN, w, 13, true);
    // The switch shows as a close with fullscreen flipped and recreateWindow set, which sets it
    // apart from a plain close.
    EXPECT_TRUE(pump());
    EXPECT_TRUE(fullscreen);
    EXPECT_TRUE(recreateWindow);
}

TEST_F(RoutingTest, MouseLookTurnsBySpeedAndRecentresOnce)
{
    for (bool invert : {false, true}) {
        SCOPED_TRACE(invert ? "inverted" : "not inverted");
        invertMouse = invert;
        platform::Window *w = openWindow(100, 50, 800, 600);  // centre (500, 350) on screen
        mouseCaptured = true;
        // The angles add up over mouse moves, so both start from zero to make the sums below hold
        // for this one event.
        app->wx = app->wy = 0;
        int warps = platform::testCursorWarps();

        // 7 pixels below and 3 to the left of the centre, in client coordinates.
        platform::Event e = {};
        e.kind = platform::EVENT_MOUSE_MOVE;
        e.window = w;
        e.x = 400 - 3;
        e.y = 300 + 7;
        platform::pushEvent(e);
        pump();

        // One pixel turns by 5 * 0.0005 = 0.0025, so 7 pixels down give 0.0175 on wx. Inverting
        // changes the sign of wx alone; 3 pixels to the left give +0.0075 on wy either way.
        const float s = 5 * 0.0005f;
        EXPECT_FLOAT_EQ(app->wx, (invert ? -7 : 7) * s);
        EXPECT_FLOAT_EQ(app->wy, 3 * s);
        // The re-centring move came back as one event that turned nothing.
        EXPECT_EQ(platform::testCursorWarps(), warps + 1);
        platform::destroyWindow(w);
        pump();
    }
}

TEST_F(RoutingTest, FirstClickCapturesTheMouseOnce)
{
    platform::Window *w = openWindow();
    push(platform::EVENT_LBUTTON_DOWN, w);
    pump();
    EXPECT_TRUE(mouseCaptured);
    EXPECT_TRUE(app->leftButton);
    EXPECT_FALSE(app->cursorVisible);
    EXPECT_FALSE(platform::testCursorShown());
    // Counted after the first click, so that a difference later can come only from the clicks that
    // follow.
    int warps = platform::testCursorWarps();
    int shows = platform::testCursorShowCalls();

    push(platform::EVENT_LBUTTON_UP, w);
    push(platform::EVENT_LBUTTON_DOWN, w);
    push(platform::EVENT_RBUTTON_DOWN, w);
    pump();
    EXPECT_EQ(platform::testCursorWarps(), warps);
    EXPECT_EQ(platform::testCursorShowCalls(), shows);
    EXPECT_TRUE(app->rightButton);

    // Hiding an already hidden cursor never reaches the platform.
    app->showCursor(false);
    EXPECT_EQ(platform::testCursorShowCalls(), shows);
}
