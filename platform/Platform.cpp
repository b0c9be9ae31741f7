/*
 * Owns the one State that the platform functions share, and starts and ends the backends. Starting
 * or ending one replaces the State whole, so the queue, the event handler, the message box hook
 * and the last error do not outlive it.
 */
#include "platform/Native.h"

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
    if (!native::init()) return false;
    // Reset only after the native start succeeded, so the reason a failed start left through
    // setError is still there for lastError.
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
    // Read before the reset below, which clears headless.
    bool video = !s.headless;
    for (Window *w : s.windows) {
        if (w->context) native::destroyContext(w);
        if (w->native) native::destroyWindow(w);
        delete w;
    }
    s = State();
    if (video) native::quit();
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
