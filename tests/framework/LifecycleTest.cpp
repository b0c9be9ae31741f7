/*
 * Runs the whole application loop on the headless platform and checks which operations are called,
 * in what order, and what is left in the settings store. Each test sets switches on the logging
 * application, or stores settings and display modes, before runApplication, then reads the log,
 * the recorded message boxes and the saved values. A run that gets past init deletes the
 * application, so results are taken from objects that outlive it.
 */
#include "tests/framework/FrameworkFixture.h"

#include <algorithm>

namespace {

// Whole entries are compared, so counting "load" does not pick up "unload".
int count(const std::vector<std::string> &log, const char *what)
{
    return static_cast<int>(std::count(log.begin(), log.end(), what));
}

}  // namespace

using LifecycleTest = FrameworkTest;

TEST_F(LifecycleTest, OneWindowRunsInTheFixedOrderAndSavesTheSettings)
{
    testApp->framesPerWindow = 2;
    EXPECT_EQ(runApplication(), 0);
    // From here testApp points to a deleted object; only the fixture's log may be read.
    EXPECT_EQ(app, nullptr);
    const std::vector<std::string> frame = {"controls", "beginFrame", "drawFrame", "drawGUI", "endFrame"};
    // The second drawFrame asks the window to close, yet that frame still finishes with drawGUI
    // and endFrame before unloading begins.
    std::vector<std::string> expected = {"init", "resetCamera", "initGUI", "onSize 800x600", "initAPI", "load"};
    expected.insert(expected.end(), frame.begin(), frame.end());
    expected.insert(expected.end(), frame.begin(), frame.end());
    for (const char *s : {"unload", "exitAPI", "exit", "~Application"}) expected.push_back(s);
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(messageBoxes().empty());

    // The complete store is compared, sorted by name, so a setting added to the framework or a
    // changed default has to be entered here too.
    EXPECT_EQ(storedSettings(),
              "Fullscreen=0\nHeight=768\nInvertMouse=1\nMouseSpeed=5\nRefreshRate=85\nShowFPS=1\nWidth=1024\n"
              "WindowedBottom=600\nWindowedLeft=0\nWindowedRight=800\nWindowedTop=0\n");
}

TEST_F(LifecycleTest, FailedInitAPIShowsTheErrorsSkipsLoadUnloadAndExitAPIAndExitsWithOne)
{
    testApp->initAPIResult = false;
    EXPECT_EQ(runApplication(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "resetCamera", "initGUI", "onSize 800x600", "initAPI",
                                             "exit", "~Application"}));
    // The message was added as one text with a line end inside; the box shows it as two entries,
    // each closed by a line end.
    EXPECT_EQ(messageBoxes(), (std::vector<std::string>{"Error: no context\nfor this window\n"}));
}

TEST_F(LifecycleTest, FailedLoadStillRunsExitAPIButNotUnloadAndExitsWithOne)
{
    testApp->loadResult = false;
    EXPECT_EQ(runApplication(), 1);
    EXPECT_EQ(count(log, "load"), 1);
    // initAPI had succeeded, so its counterpart must run, while unload has nothing to undo.
    EXPECT_EQ(count(log, "exitAPI"), 1);
    EXPECT_EQ(count(log, "unload"), 0);
    EXPECT_EQ(count(log, "drawFrame"), 0);
    EXPECT_EQ(messageBoxes(), (std::vector<std::string>{"Error: missing texture\n"}));
}

TEST_F(LifecycleTest, FailedInitEndsAtOnceWithOneWithoutWindowOrSettings)
{
    testApp->initResult = false;
    EXPECT_EQ(runApplication(), 1);
    // With no "exit" and no "~Application" in the log, the application has not been deleted by the
    // run on this path.
    EXPECT_EQ(log, (std::vector<std::string>{"init"}));
    EXPECT_FALSE(hasStoredSettings());
}

TEST_F(LifecycleTest, SwitchToFullscreenMakesASecondWindowOnly)
{
    // The first window's only frame queues Alt+Enter instead of closing. initAPI then sets the
    // frame count back to 0, so the second window draws one frame and closes, which ends the run.
    testApp->toggleOnFirstFrame = true;
    EXPECT_EQ(runApplication(), 0);
    for (const char *once : {"init", "initGUI", "exit"}) EXPECT_EQ(count(log, once), 1) << once;
    for (const char *twice : {"initAPI", "load", "unload", "exitAPI"}) EXPECT_EQ(count(log, twice), 2) << twice;
    EXPECT_EQ(count(log, "onSize 1024x768"), 1);
    // The fullscreen window's rectangle is not the windowed one.
    std::string saved = storedSettings();
    EXPECT_NE(saved.find("Fullscreen=1\n"), std::string::npos);
    EXPECT_NE(saved.find("WindowedRight=800\n"), std::string::npos);
}

TEST_F(LifecycleTest, FirstFrameTimeIncludesWindowCreationAndLoading)
{
    // Kept outside the application, which is gone by the time the times are checked.
    std::vector<float> times;
    testApp->framesPerWindow = 2;
    testApp->loadDelayMicros = 50000;
    testApp->frameTimes = &times;
    EXPECT_EQ(runApplication(), 0);
    ASSERT_EQ(times.size(), 2u);
    // The delay of 50000 microseconds is 0.05 seconds, and a sleep lasts at least as long as
    // asked. The second frame is only compared with the first, as its length depends on the
    // machine.
    EXPECT_GE(times[0], 0.05f);
    EXPECT_LT(times[1], times[0]);
}

TEST_F(LifecycleTest, UnsettableFullscreenModeFallsBackToAWindowAndIsSavedOff)
{
    storeSettings("Fullscreen=1\n");
    // An empty mode list leaves no fullscreen mode that could be set.
    platform::setTestDisplayModes(nullptr, 0);
    EXPECT_EQ(runApplication(), 0);
    EXPECT_EQ(messageBoxes(), (std::vector<std::string>{"Error: Could not set display mode"}));
    EXPECT_EQ(count(log, "onSize 800x600"), 1);
    EXPECT_NE(storedSettings().find("Fullscreen=0\n"), std::string::npos);
}

// The display has no 800x600 mode, so the fullscreen window comes out
// 1024x768: mouse look starts from that window's centre, not the one asked for.
TEST_F(LifecycleTest, FullscreenWindowOfAnotherSizeGetsTheCursorAtItsCentre)
{
    storeSettings("Fullscreen=1\nWidth=800\nHeight=600\n");
    const platform::DisplayMode only = {1024, 768, 32, 60};
    platform::setTestDisplayModes(&only, 1);
    std::vector<std::pair<int, int>> cursor;
    testApp->cursorAtFrames = &cursor;
    EXPECT_EQ(runApplication(), 0);
    EXPECT_EQ(count(log, "onSize 1024x768"), 1);
    // Half of 1024x768 is 512,384; the size asked for, 800x600, would have given 400,300. There is
    // one entry because one frame is drawn.
    EXPECT_EQ(cursor, (std::vector<std::pair<int, int>>{{512, 384}}));
}

// A saved window rectangle is checked before anything is computed from it;
// one the display cannot hold gives way to 800x600 at the origin, shrunk to
// the display, and the program starts all the same.
TEST_F(LifecycleTest, SavedWindowRectangleTheDisplayCannotHoldFallsBackToOneItCan)
{
    const platform::DisplayMode large = {1024, 768, 32, 60}, small = {640, 480, 32, 60};
    // Values a case leaves out take their defaults, left and top 0, right 800 and bottom 600. So
    // "WindowedRight=1100" alone means a width of 1100, too wide for 1024, and "WindowedBottom=0"
    // a height of 0. The first case keeps its size: 650 - 10 = 640 and 500 - 20 = 480.
    const struct Case {
        const char *what;
        const char *placement;
        const platform::DisplayMode *display;
        int left, top, width, height;
    } cases[] = {
        {"a rectangle that fits stays", "WindowedLeft=10\nWindowedRight=650\nWindowedTop=20\nWindowedBottom=500\n",
         &large, 10, 20, 640, 480},
        {"wider than any window", "WindowedRight=20000\n", &large, 0, 0, 800, 600},
        {"wider than the display", "WindowedRight=1100\n", &large, 0, 0, 800, 600},
        {"the width overflows an int", "WindowedLeft=-2147483648\nWindowedRight=2147483647\n", &large, 0, 0, 800, 600},
        {"the height overflows an int", "WindowedTop=-2147483648\nWindowedBottom=2147483647\n", &large, 0, 0, 800, 600},
        {"inverted", "WindowedLeft=700\nWindowedRight=100\n", &large, 0, 0, 800, 600},
        {"empty", "WindowedBottom=0\n", &large, 0, 0, 800, 600},
        {"far off any screen", "WindowedLeft=2147482000\nWindowedRight=2147482800\n", &large, 0, 0, 800, 600},
        {"the default is shrunk to a small display", "WindowedRight=1000\n", &small, 0, 0, 640, 480},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        messageBoxes().clear();
        // Values stored by the previous case must not fill in for those this one leaves out.
        removeStoredSettings();
        storeSettings(c.placement);
        // The run before ended the platform, so it is started again, and the handler and the
        // display are set after that.
        platform::initHeadless();
        platform::setEventHandler(handleWindowEvent);
        platform::setTestDisplayModes(c.display, 1);
        if (!app) app = testApp = new LoggingApp(log);  // the run deletes the last one
        EXPECT_EQ(runApplication(), 0);
        EXPECT_TRUE(messageBoxes().empty());
        const std::string size = "onSize " + std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(count(log, size.c_str()), 1);
        // The window's own position is what is saved at exit.
        const std::string saved = "\n" + storedSettings();
        // The store holds edges, not sizes, so right and bottom are computed: 10 + 640 = 650 in
        // the first case.
        const std::pair<const char *, int> values[] = {{"WindowedLeft", c.left},
                                                       {"WindowedRight", c.left + c.width},
                                                       {"WindowedTop", c.top},
                                                       {"WindowedBottom", c.top + c.height}};
        for (const auto &v : values) {
            const std::string line = "\n" + std::string(v.first) + "=" + std::to_string(v.second) + "\n";
            EXPECT_NE(saved.find(line), std::string::npos) << line << "in" << saved;
        }
    }
}
