#pragma once

#include "platform/Native.h"

#include <SDL.h>

// The SDL backend's record of a window and what its files share.
namespace platform {

struct NativeWindow {
    SDL_Window *window;
    uint32_t id;  // SDL's window id, for routing its events
};

// Windows virtual-key code of an SDL key (SDL_Keycode).
unsigned virtualKey(int sdlKey, int scancode);

}  // namespace platform
