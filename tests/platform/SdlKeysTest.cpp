/*
 * Checks that SDL key codes become Windows virtual key numbers, with both Shift keys, both Ctrl
 * keys and both Enter keys sharing a number.
 */
#include "platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>

TEST(VirtualKeyTest, SdlKeysBecomeWindowsKeyCodes)
{
    struct Case {
        int sdl;
        unsigned vk;
    } cases[] = {
        {SDLK_a, 65}, {SDLK_z, 90}, {SDLK_0, 48}, {SDLK_9, 57}, {SDLK_F1, 112}, {SDLK_F10, 121},
        {SDLK_F12, 123}, {SDLK_KP_0, 96}, {SDLK_KP_1, 97}, {SDLK_KP_9, 105}, {SDLK_KP_MULTIPLY, 106},
        {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109}, {SDLK_KP_PERIOD, 110}, {SDLK_KP_DIVIDE, 111},
        {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_TAB, 9}, {SDLK_ESCAPE, 27}, {SDLK_BACKSPACE, 8},
        {SDLK_DELETE, 46}, {SDLK_INSERT, 45}, {SDLK_HOME, 36}, {SDLK_END, 35}, {SDLK_LEFT, 37},
        {SDLK_UP, 38}, {SDLK_RIGHT, 39}, {SDLK_DOWN, 40}, {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16},
        {SDLK_LCTRL, 17}, {SDLK_RCTRL, 17}, {SDLK_SPACE, 32}, {SDLK_LALT, 18},
    };
    // The scancode is 0 here, so the key code alone must settle each row; falling back to 256 plus
    // the scancode would give 256, which no row expects.
    for (const Case &c : cases) EXPECT_EQ(platform::virtualKey(c.sdl, 0), c.vk) << c.sdl;
    // Keys without a code of their own stay clear of the named ones and of each other.
    EXPECT_EQ(platform::virtualKey(SDLK_F13, SDL_SCANCODE_F13), 256u + SDL_SCANCODE_F13);
}
