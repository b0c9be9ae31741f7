// The Win32 backend under wine in a real window: window messages as the
// platform's events, the pixel format that means a new window, the warp's
// one move, the clipboard. Messages are sent straight to the window
// procedure, past the character messages TranslateMessage would add.
#include "platform/Platform.h"
#include "platform/win32/Win32Window.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const LPARAM altBit = LPARAM(1) << 29;

class Win32BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::init()) << platform::lastError();
        window = platform::createWindow(20, 20, 200, 150, false, "Title");
        ASSERT_NE(window, nullptr) << platform::lastError();
        drain();
    }
    void TearDown() override {
        platform::destroyWindow(window);
        platform::quit();
    }

    HWND hwnd() const { return window->native->hwnd; }

    std::vector<platform::Event> drain() {
        std::vector<platform::Event> events;
        platform::Event e;
        while (platform::pollEvent(e)) events.push_back(e);
        return events;
    }

    // Sets Ctrl in the thread's key state, which GetKeyState reads.
    static void setCtrl(bool down) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_CONTROL] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }

    platform::Window *window = nullptr;
};

TEST_F(Win32BackendTest, MessagesBecomeKeySystemKeyAndCharacterEvents)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        platform::EventKind kind;  // EVENT_NONE: no event
        unsigned key;              // or the character
        bool altHeld;
    } cases[] = {
        {WM_KEYDOWN, 'A', 0, platform::EVENT_KEY_DOWN, 'A', false},
        {WM_KEYUP, 'A', 0, platform::EVENT_KEY_UP, 'A', false},
        {WM_SYSKEYDOWN, VK_RETURN, altBit, platform::EVENT_SYSKEY_DOWN, VK_RETURN, true},
        {WM_SYSKEYDOWN, VK_F10, 0, platform::EVENT_SYSKEY_DOWN, VK_F10, false},
        {WM_SYSKEYDOWN, VK_MENU, altBit, platform::EVENT_SYSKEY_DOWN, VK_MENU, true},
        // AltGr: Alt comes in a plain key message, with Ctrl.
        {WM_KEYDOWN, VK_MENU, 0, platform::EVENT_SYSKEY_DOWN, VK_MENU, false},
        {WM_SYSKEYUP, VK_MENU, 0, platform::EVENT_KEY_UP, VK_MENU, false},
        {WM_CHAR, 'a', 0, platform::EVENT_CHAR, 'a', false},
        {WM_CHAR, 0xE9, 0, platform::EVENT_CHAR, 0xE9, false},
        {WM_CHAR, 13, 0, platform::EVENT_CHAR, 13, false},
        {WM_CHAR, 27, 0, platform::EVENT_CHAR, 27, false},
        {WM_CHAR, 3, 0, platform::EVENT_NONE, 0, false},       // Ctrl+C
        {WM_CHAR, 127, 0, platform::EVENT_NONE, 0, false},     // Ctrl+Backspace
        {WM_CHAR, 0x20AC, 0, platform::EVENT_NONE, 0, false},  // the euro sign: not Latin-1
        {WM_SYSCHAR, 's', altBit, platform::EVENT_NONE, 0, false},
        {WM_LBUTTONDOWN, 0, 0, platform::EVENT_LBUTTON_DOWN, 0, false},
        {WM_RBUTTONUP, 0, 0, platform::EVENT_RBUTTON_UP, 0, false},
        {WM_CLOSE, 0, 0, platform::EVENT_CLOSE, 0, false},
    };
    for (const Case &c : cases) {
        SendMessageW(hwnd(), c.message, c.wParam, c.lParam);
        std::vector<platform::Event> events = drain();
        if (c.kind == platform::EVENT_NONE) {
            EXPECT_TRUE(events.empty()) << "message " << c.message << " " << c.wParam;
            continue;
        }
        ASSERT_EQ(events.size(), 1u) << "message " << c.message << " " << c.wParam;
        EXPECT_EQ(events[0].kind, c.kind) << c.message;
        EXPECT_EQ(events[0].window, window);
        EXPECT_EQ(c.kind == platform::EVENT_CHAR ? events[0].ch : events[0].key, c.key) << c.message;
        EXPECT_EQ(events[0].altHeld, c.altHeld) << c.message;
    }
}

// Ctrl as it was when the key came, not when the event is taken.
TEST_F(Win32BackendTest, CtrlIsTheKeyStateOfTheKeyMessage)
{
    setCtrl(true);
    SendMessageW(hwnd(), WM_KEYDOWN, 'C', 0);
    setCtrl(false);
    SendMessageW(hwnd(), WM_KEYDOWN, 'V', 0);
    std::vector<platform::Event> events = drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].ctrlHeld);
    EXPECT_FALSE(events[1].ctrlHeld);
    platform::Event e;
    EXPECT_FALSE(platform::pollEvent(e));
    EXPECT_FALSE(platform::isCtrlDown());
}

TEST_F(Win32BackendTest, KeysHeldAreReleasedWhenTheWindowLosesTheKeyboard)
{
    SendMessageW(hwnd(), WM_KEYDOWN, VK_UP, 0);
    SendMessageW(hwnd(), WM_KEYDOWN, 'W', 0);
    SendMessageW(hwnd(), WM_KEYUP, 'W', 0);
    drain();
    SendMessageW(hwnd(), WM_KILLFOCUS, 0, 0);
    std::vector<platform::Event> events = drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, platform::EVENT_KEY_UP);
    EXPECT_EQ(events[0].key, unsigned(VK_UP));
}

// A window takes one pixel format for its life: another format is another
// native window, with the title; a format the display has not leaves the
// window as it was.
TEST_F(Win32BackendTest, AnotherFormatIsANewNativeWindowAndAnImpossibleOneKeepsTheOld)
{
    platform::WindowFormat plain = {8, 8, 8, 8, 24, 8, 0, 0};
    ASSERT_TRUE(platform::setWindowFormat(window, plain)) << platform::lastError();
    ASSERT_TRUE(platform::createContext(window)) << platform::lastError();
    EXPECT_STREQ(platform::getWindowSystemName(window), "WGL");
    EXPECT_NE(strstr(platform::getWindowSystemExtensions(window), "WGL_ARB_pixel_format"), nullptr);
    EXPECT_NE(platform::getProcAddress("glGenFramebuffers"), nullptr);
    EXPECT_NE(platform::getProcAddress("glClear"), nullptr);  // GL 1.1, from opengl32.dll
    const HWND first = hwnd();
    platform::destroyContext(window);

    platform::WindowFormat multisampled = plain;
    multisampled.samples = 4;
    ASSERT_TRUE(platform::setWindowFormat(window, multisampled)) << platform::lastError();
    EXPECT_NE(hwnd(), first);
    EXPECT_FALSE(IsWindow(first));
    wchar_t title[16] = {};
    GetWindowTextW(hwnd(), title, 16);
    EXPECT_STREQ(title, L"Title");

    const HWND second = hwnd();
    platform::WindowFormat impossible = plain;
    impossible.samples = 64;
    EXPECT_FALSE(platform::setWindowFormat(window, impossible));
    EXPECT_EQ(hwnd(), second);
    ASSERT_TRUE(platform::createContext(window)) << platform::lastError();
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(samples, 4);
}

// The cursor's move to the warp's target is the warp's own event: only one
// comes, however long the window system takes to report it.
TEST_F(Win32BackendTest, WarpGivesExactlyOneMove)
{
    ASSERT_TRUE(platform::createContext(window)) << platform::lastError();
    drain();
    int x = 50, y = 40;
    platform::clientToScreen(window, x, y);
    platform::warpCursor(x, y);
    std::vector<platform::Event> moves;
    for (int i = 0; i < 20; i++) {
        for (const platform::Event &e : drain()) {
            if (e.kind == platform::EVENT_MOUSE_MOVE) moves.push_back(e);
        }
        Sleep(10);
    }
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].x, 50);
    EXPECT_EQ(moves[0].y, 40);
}

TEST_F(Win32BackendTest, ClipboardHoldsTheLatin1TextAsUnicode)
{
    ASSERT_TRUE(platform::setClipboardText("caf\xE9"));
    char *text = platform::getClipboardText();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "caf\xC3\xA9");
    free(text);
}

}  // namespace
