/*
 * Tests the simulated platform used when there is no display: windows, events, cursor, clipboard
 * and display modes. Some events reach the installed handler during the call that causes them,
 * while others wait in a queue until pollEvent takes them, and the tests watch the two paths
 * separately. Every test starts with initHeadless and ends with quit.
 */
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<platform::EventKind> sent;

// The handler receives nothing but the event, so it records into a global, which SetUp empties
// before each test.
void recordSent(const platform::Event &e)
{
    sent.push_back(e.kind);
}

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::initHeadless();
        sent.clear();
        platform::setEventHandler(recordSent);
    }
    void TearDown() override { platform::quit(); }

    // Takes events until pollEvent reports none left. Events sent straight to the handler, such as
    // those of window creation, do not appear here.
    std::vector<platform::Event> drain() {
        std::vector<platform::Event> events;
        platform::Event e;
        while (platform::pollEvent(e)) events.push_back(e);
        return events;
    }
};

}  // namespace

TEST_F(HeadlessTest, WindowCreationAndDestructionSendTheirEventsAtOnce)
{
    platform::Window *w = platform::createWindow(10, 20, 320, 240, false, "Title");
    ASSERT_NE(w, nullptr);
    // Nothing has been polled yet, so both events must have come through the handler within
    // createWindow.
    EXPECT_EQ(sent, (std::vector<platform::EventKind>{platform::EVENT_CREATED, platform::EVENT_POS_CHANGED}));
    int width, height;
    platform::getDrawableSize(w, width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    platform::destroyWindow(w);
    EXPECT_EQ(sent.back(), platform::EVENT_DESTROYED);
    // The handle is stale by now, and createContext must refuse it.
    EXPECT_FALSE(platform::createContext(w));
}

TEST_F(HeadlessTest, QuitComesAfterEveryOtherEventAndEventsOfAGoneWindowAreDroppedButKeyReleases)
{
    platform::Window *w = platform::createWindow(0, 0, 100, 100, false, "Title");
    platform::postClose(w);
    platform::postClose(w);
    // Posted ahead of the three key events, yet expected after them with its exit code intact.
    platform::postQuit(3);
    platform::Event key = {};
    key.kind = platform::EVENT_KEY_DOWN;
    key.key = 65;
    platform::pushEvent(key);
    key.window = w;
    platform::pushEvent(key);
    key.kind = platform::EVENT_KEY_UP;
    platform::pushEvent(key);

    platform::Event e;
    ASSERT_TRUE(platform::pollEvent(e));
    EXPECT_EQ(e.kind, platform::EVENT_CLOSE);
    // The window goes while a second close request for it still waits.
    platform::destroyWindow(w);
    // Of the five events still waiting, the second close and the key press for the window are
    // dropped. The press without a window stays, and the release stays with its window set to
    // null, so that code tracking held keys still sees the key go up.
    std::vector<platform::Event> rest = drain();
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_EQ(rest[0].kind, platform::EVENT_KEY_DOWN);
    EXPECT_EQ(rest[1].kind, platform::EVENT_KEY_UP);
    EXPECT_EQ(rest[1].window, nullptr);
    EXPECT_EQ(rest[2].kind, platform::EVENT_QUIT);
    EXPECT_EQ(rest[2].exitCode, 3);
}

// A request to end from outside is a close of the window, once; made
// between two windows it waits for the next one.
TEST_F(HeadlessTest, RequestToEndClosesTheWindowOpenThenOrNext)
{
    // With no window open there is nothing to close, so the request is remembered and no event
    // appears yet.
    platform::requestEnd();
    EXPECT_TRUE(drain().empty());
    platform::Window *w = platform::createWindow(0, 0, 100, 100, false, "Title");
    std::vector<platform::Event> events = drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, platform::EVENT_CLOSE);
    EXPECT_EQ(events[0].window, w);
    // The request is used up by the first window's close event and does not repeat.
    EXPECT_TRUE(drain().empty());
}

TEST_F(HeadlessTest, WarpGivesExactlyOneMoveInClientCoordinates)
{
    platform::Window *w = platform::createWindow(100, 50, 800, 600, false, "Title");
    platform::warpCursor(500, 350);
    std::vector<platform::Event> events = drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, platform::EVENT_MOUSE_MOVE);
    EXPECT_EQ(events[0].window, w);
    // The warp is given in screen coordinates and the window's origin is 100, 50: 500 - 100 = 400
    // and 350 - 50 = 300.
    EXPECT_EQ(events[0].x, 400);
    EXPECT_EQ(events[0].y, 300);
    int x = 400, y = 300;
    // Works in place: the client position goes in and the screen position comes out, which undoes
    // the subtraction above.
    platform::clientToScreen(w, x, y);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 350);
}

TEST_F(HeadlessTest, ClipboardAndCtrlAreSimulated)
{
    EXPECT_EQ(platform::getClipboardText(), nullptr);
    ASSERT_TRUE(platform::setClipboardText("one\r\ntwo\r\n"));
    // The text comes back in memory that the caller owns and must release with free.
    char *text = platform::getClipboardText();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "one\r\ntwo\r\n");
    free(text);
    // Latin-1 characters, as typed, reach the clipboard as UTF-8.
    ASSERT_TRUE(platform::setClipboardText("caf\xE9 \xFF"));
    text = platform::getClipboardText();
    // 0xE9 becomes two bytes: its top two bits give 0xC0 + 3 = 0xC3, its low six bits 0x80 + 0x29
    // = 0xA9. 0xFF gives 0xC3 and 0xBF in the same way.
    EXPECT_STREQ(text, "caf\xC3\xA9 \xC3\xBF");
    free(text);

    platform::Event e = {};
    e.kind = platform::EVENT_KEY_DOWN;
    e.key = 17;
    platform::pushEvent(e);
    // The key event is taken from the queue before the Ctrl state is asked for.
    drain();
    EXPECT_TRUE(platform::isCtrlDown());
    e.kind = platform::EVENT_KEY_UP;
    platform::pushEvent(e);
    drain();
    EXPECT_FALSE(platform::isCtrlDown());
}

TEST_F(HeadlessTest, OnlyOfferedModesCanBeTakenForFullscreen)
{
    const platform::DisplayMode modes[] = {{640, 480, 32, 60}, {1280, 1024, 32, 0}};
    platform::setTestDisplayModes(modes, 2);
    platform::DisplayMode m;
    ASSERT_TRUE(platform::getDisplayMode(1, m));
    EXPECT_EQ(m.width, 1280);
    EXPECT_EQ(m.refreshRate, 0);
    // Two modes have indexes 0 and 1; a false result at 2 lets a caller find the end of the list
    // by counting up.
    EXPECT_FALSE(platform::getDisplayMode(2, m));

    // This mode is not in the list above and must be refused.
    EXPECT_FALSE(platform::setFullscreenMode(platform::DisplayMode{1024, 768, 32, 85}));
    ASSERT_TRUE(platform::setFullscreenMode(modes[1]));
    // Fullscreen overrides the requested position and size: 50, 50 and 800 by 600 give way to 0
    // and the chosen mode's 1280 by 1024.
    platform::Window *w = platform::createWindow(50, 50, 800, 600, true, "Title");
    int x, y, width, height;
    platform::getWindowRect(w, x, y, width, height);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 1024);

    // An empty list is allowed, and then even index 0 has no mode.
    platform::setTestDisplayModes(nullptr, 0);
    EXPECT_FALSE(platform::getDisplayMode(0, m));
}
