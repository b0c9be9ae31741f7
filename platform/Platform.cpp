#include "platform/PlatformState.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

State &state()
{
    static State s;
    return s;
}

void setError(const char *prefix, const char *detail)
{
    state().error = prefix;
    if (detail && *detail) {
        state().error += ": ";
        state().error += detail;
    }
}

const char *lastError()
{
    return state().error.c_str();
}

bool init()
{
    State &s = state();
    if (s.running) return true;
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
    s = State();
    s.running = true;
    return true;
}

bool initHeadless()
{
    State &s = state();
    if (s.running) quit();
    s = State();
    s.running = true;
    s.headless = true;
    return true;
}

void quit()
{
    State &s = state();
    if (!s.running) return;
    bool video = !s.headless;
    for (Window *w : s.windows) {
        if (w->context) SDL_GL_DeleteContext(w->context);
        if (w->native) SDL_DestroyWindow(w->native);
        delete w;
    }
    s = State();
    if (video) SDL_Quit();
}

bool hasDisplay()
{
    return state().running && !state().headless;
}

bool isLive(const Window *window)
{
    const std::vector<Window *> &w = state().windows;
    return std::find(w.begin(), w.end(), window) != w.end();
}

Window *currentWindow()
{
    const std::vector<Window *> &w = state().windows;
    return w.empty() ? nullptr : w.back();
}

}  // namespace platform
