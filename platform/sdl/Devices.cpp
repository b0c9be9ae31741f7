/*
 * Thin wrappers over SDL for the message box, cursor, clipboard and display modes; the modes are
 * those of display 0.
 */
#include "platform/sdl/SdlWindow.h"

#include <cstring>

namespace platform {
namespace native {

void showMessageBox(const char *caption, const char *text)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

void showCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool setClipboardText(const char *utf8)
{
    return SDL_SetClipboardText(utf8) == 0;
}

char *getClipboardText()
{
    char *sdlText = SDL_GetClipboardText();
    // An empty clipboard gives null. The copy comes from strdup, so it is released with free,
    // while SDL's own text goes back through SDL_free here.
    char *copy = sdlText && *sdlText ? strdup(sdlText) : nullptr;
    SDL_free(sdlText);
    return copy;
}

bool getDisplayMode(int index, DisplayMode &mode)
{
    SDL_DisplayMode m;
    // An index past the last mode returns false, which lets a caller count upwards until it fails.
    if (index >= SDL_GetNumDisplayModes(0) || SDL_GetDisplayMode(0, index, &m) != 0) return false;
    mode.width = m.w;
    mode.height = m.h;
    mode.bitsPerPixel = SDL_BYTESPERPIXEL(m.format) * 8;
    mode.refreshRate = m.refresh_rate;
    return true;
}

// SDL gives the desktop mode back itself when a fullscreen window goes.
void restoreDisplayMode()
{
}

}  // namespace native
}  // namespace platform
