// The SDL backend on SDL's offscreen driver (EGL on Mesa), with events made
// by pushing SDL's own into its queue.
#include "platform/Platform.h"
#include "tests/support/LeakCheck.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::init()) << platform::lastError();
        window = platform::createWindow(0, 0, 64, 48, false, "Title");
        ASSERT_NE(window, nullptr) << platform::lastError();
        drain();
    }
    void TearDown() override {
        // The GL driver goes with the window; kept loaded, its leaks keep their names.
        pinLoadedLibraries();
        platform::destroyWindow(window);
        platform::quit();
    }

    std::vector<platform::Event> drain() {
        std::vector<platform::Event> events;
        platform::Event e;
        while (platform::pollEvent(e)) events.push_back(e);
        return events;
    }

    Uint32 id() const { return SDL_GetWindowID(SDL_GetKeyboardFocus() ? SDL_GetKeyboardFocus() : windowOf()); }
    // The only SDL window there is.
    static SDL_Window *windowOf() {
        for (Uint32 i = 1; i < 64; i++) {
            if (SDL_Window *w = SDL_GetWindowFromID(i)) return w;
        }
        return nullptr;
    }

    void pushKey(Uint32 type, SDL_Keycode sym, Uint16 mod, Uint32 windowId) {
        SDL_Event ev = {};
        ev.type = type;
        ev.key.windowID = windowId;
        ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.key.keysym.sym = sym;
        ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        ev.key.keysym.mod = mod;
        SDL_PushEvent(&ev);
    }

    platform::Window *window = nullptr;
};

}  // namespace

TEST_F(OffscreenTest, WindowGetsACompatibilityContextAndItsDrawableSize)
{
    ASSERT_TRUE(platform::createContext(window)) << platform::lastError();
    int width, height;
    platform::getDrawableSize(window, width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    auto getString = reinterpret_cast<const unsigned char *(*)(unsigned)>(platform::getProcAddress("glGetString"));
    ASSERT_NE(getString, nullptr);
    const char *version = reinterpret_cast<const char *>(getString(0x1F02));  // GL_VERSION
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(strstr(version, "Core"), nullptr) << version;
    EXPECT_STREQ(platform::getWindowSystemName(window), "EGL");
    EXPECT_NE(strstr(platform::getWindowSystemExtensions(window), "EGL_"), nullptr);
    // The format is fixed once a context exists.
    platform::WindowFormat format = {8, 8, 8, 8, 24, 8, 0, 0};
    EXPECT_FALSE(platform::setWindowFormat(window, format));
    EXPECT_TRUE(platform::makeCurrent(window, false));
    EXPECT_TRUE(platform::makeCurrent(window, true));
}

TEST_F(OffscreenTest, AnImpossibleFormatLeavesTheWindowUsable)
{
    platform::WindowFormat impossible = {8, 8, 8, 8, 24, 0, 0, 64};
    EXPECT_FALSE(platform::setWindowFormat(window, impossible));
    EXPECT_TRUE(platform::createContext(window)) << platform::lastError();
}

TEST_F(OffscreenTest, KeysBecomeKeySystemKeyAndCharacterEvents)
{
    Uint32 wid = id();
    pushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, wid);
    pushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, wid);
    pushKey(SDL_KEYDOWN, SDLK_F10, KMOD_NONE, wid);
    pushKey(SDL_KEYUP, SDLK_a, KMOD_LALT, wid);
    pushKey(SDL_KEYDOWN, SDLK_a, KMOD_NONE, wid + 100);  // another window's
    std::vector<platform::Event> events = drain();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, platform::EVENT_KEY_DOWN);
    EXPECT_EQ(events[0].key, 13u);
    EXPECT_EQ(events[1].kind, platform::EVENT_CHAR);
    EXPECT_EQ(events[1].ch, 13u);
    EXPECT_EQ(events[2].kind, platform::EVENT_SYSKEY_DOWN);
    EXPECT_EQ(events[2].key, 13u);
    EXPECT_TRUE(events[2].altHeld);
    EXPECT_EQ(events[3].kind, platform::EVENT_SYSKEY_DOWN);
    EXPECT_EQ(events[3].key, 121u);
    EXPECT_FALSE(events[3].altHeld);
    EXPECT_EQ(events[4].kind, platform::EVENT_KEY_UP);
    EXPECT_EQ(events[4].key, 65u);
}

TEST_F(OffscreenTest, TextBecomesLatin1CharactersOnly)
{
    SDL_Event ev = {};
    ev.type = SDL_TEXTINPUT;
    ev.text.windowID = id();
    // 'a', e acute (U+00E9), the euro sign (U+20AC), a broken sequence, 'z'.
    strcpy(ev.text.text, "a\xC3\xA9\xE2\x82\xAC\xC3z");
    SDL_PushEvent(&ev);
    std::vector<platform::Event> events = drain();
    std::vector<unsigned> chars;
    for (const platform::Event &e : events) {
        EXPECT_EQ(e.kind, platform::EVENT_CHAR);
        chars.push_back(e.ch);
    }
    EXPECT_EQ(chars, (std::vector<unsigned>{'a', 0xE9, 'z'}));
}

// The whole chord is queued before it is taken, as when typed quickly: SDL's
// modifier state by then is that after the Alt release.
TEST_F(OffscreenTest, TextTypedUnderLeftAltIsDroppedButAltGrTypes)
{
    Uint32 wid = id();
    auto pushText = [wid](const char *text) {
        SDL_Event ev = {};
        ev.type = SDL_TEXTINPUT;
        ev.text.windowID = wid;
        strcpy(ev.text.text, text);
        SDL_PushEvent(&ev);
    };
    pushKey(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT, wid);
    pushKey(SDL_KEYDOWN, SDLK_s, KMOD_LALT, wid);
    pushText("s");
    pushKey(SDL_KEYUP, SDLK_s, KMOD_LALT, wid);
    pushKey(SDL_KEYUP, SDLK_LALT, KMOD_NONE, wid);
    pushKey(SDL_KEYDOWN, SDLK_RALT, KMOD_RALT, wid);
    pushText("e");
    pushKey(SDL_KEYUP, SDLK_RALT, KMOD_NONE, wid);
    pushText("t");
    std::vector<unsigned> chars;
    for (const platform::Event &e : drain()) {
        if (e.kind == platform::EVENT_CHAR) chars.push_back(e.ch);
    }
    EXPECT_EQ(chars, (std::vector<unsigned>{'e', 't'}));
}

TEST_F(OffscreenTest, WarpGivesExactlyOneMoveAndLaterMotionStillArrives)
{
    int x = 10, y = 20;
    platform::clientToScreen(window, x, y);
    platform::warpCursor(x, y);
    std::vector<platform::Event> events = drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, platform::EVENT_MOUSE_MOVE);
    EXPECT_EQ(events[0].x, 10);
    EXPECT_EQ(events[0].y, 20);

    SDL_Event ev = {};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.windowID = id();
    ev.motion.x = 11;
    ev.motion.y = 20;
    SDL_PushEvent(&ev);
    events = drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].x, 11);
}

// SDL reports where the pointer is; motions queued before the program takes
// them, and one reported before a warp took effect, each count what they
// moved, merged into one move measured from the warp's target.
TEST_F(OffscreenTest, QueuedMotionsMergeIntoOneMoveByTheDistanceMoved)
{
    auto pushMotion = [this](int x, int y) {
        SDL_Event ev = {};
        ev.type = SDL_MOUSEMOTION;
        ev.motion.windowID = id();
        ev.motion.x = x;
        ev.motion.y = y;
        SDL_PushEvent(&ev);
    };
    pushMotion(5, 20);
    ASSERT_EQ(drain().size(), 1u);

    pushMotion(8, 21);  // moved before the warp, taken after it
    int x = 10, y = 20;
    platform::clientToScreen(window, x, y);
    platform::warpCursor(x, y);
    pushMotion(10, 20);  // the window system's report of the warp
    pushMotion(12, 20);
    pushMotion(15, 18);
    std::vector<platform::Event> events = drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].x, 10);  // the warp's own move
    EXPECT_EQ(events[0].y, 20);
    EXPECT_EQ(events[1].kind, platform::EVENT_MOUSE_MOVE);
    EXPECT_EQ(events[1].x, 10 + 3 + 2 + 3);
    EXPECT_EQ(events[1].y, 20 + 1 - 2);
}

// SDL releases the keys held on a window that goes; the release reaches the
// program although that window is no longer the current one.
TEST_F(OffscreenTest, KeyReleaseOfAnotherWindowStillArrives)
{
    const Uint32 gone = id() + 100;
    pushKey(SDL_KEYDOWN, SDLK_UP, 0, gone);
    pushKey(SDL_KEYUP, SDLK_UP, 0, gone);
    std::vector<platform::Event> events = drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, platform::EVENT_KEY_UP);
    EXPECT_EQ(events[0].key, 38u);
    EXPECT_EQ(events[0].window, window);
}
