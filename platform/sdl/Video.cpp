#include "platform/sdl/SdlWindow.h"

#include "platform/posix/LoadedLibraries.h"

namespace platform {
namespace native {

bool init()
{
    // The program ends on SIGINT like any other; SDL would turn it into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The first click into the window also counts as a click (it captures the mouse).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A display means a window system. Without one SDL would fall back to
    // drivers that show nothing to anyone; SDL_VIDEODRIVER (the tests'
    // offscreen driver) still wins over this list.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        setError("No display", SDL_GetError());
        return false;
    }
    return true;
}

void quit()
{
    keepLoadedLibraries();
    SDL_Quit();
}

}  // namespace native
}  // namespace platform
