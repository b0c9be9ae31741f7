/*
 * Translates SDL key codes into the framework's. Runs that are contiguous in both numberings are
 * shifted by arithmetic, and the rest go through a switch. The result depends on the key alone,
 * not on modifiers or lock states.
 */
#include "platform/sdl/SdlWindow.h"

namespace platform {

// Windows virtual-key codes, the framework's key codes. Keys without one of
// their own get 256 + their scancode: distinct, and outside every table.
unsigned virtualKey(int sdlKey, int scancode)
{
    // SDL names letter keys by their lowercase character, so SDLK_a (97) becomes 65.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return 'A' + (sdlKey - SDLK_a);
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return '0' + (sdlKey - SDLK_0);
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return 112 + (sdlKey - SDLK_F1);
    // SDL places keypad 0 after 9, not before 1, so it is no part of this run and has its own case
    // below.
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) return 97 + (sdlKey - SDLK_KP_1);
    switch (sdlKey) {
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_COMMA: return 108;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_TAB: return 9;
    case SDLK_ESCAPE: return 27;
    case SDLK_BACKSPACE: return 8;
    case SDLK_DELETE: return 46;
    case SDLK_INSERT: return 45;
    case SDLK_HOME: return 36;
    case SDLK_END: return 35;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_LSHIFT:
    // Left and right modifiers share one code; callers cannot tell them apart by it.
    case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 17;
    case SDLK_LALT:
    case SDLK_RALT: return 18;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_SPACE: return 32;
    case SDLK_PRINTSCREEN: return 44;
    case SDLK_NUMLOCKCLEAR: return 144;
    case SDLK_SCROLLLOCK: return 145;
    // For example F13, scancode 104, becomes 360.
    default: return 256 + (unsigned)scancode;
    }
}

}  // namespace platform
