#include "platform/Native.h"

#include <atomic>

namespace platform {

void setEventHandler(EventHandler handler)
{
    state().handler = handler;
}

void sendEvent(const Event &event)
{
    if (state().handler) state().handler(event);
}

// Keeps the Ctrl state, and the headless backend's simulated windows, in step
// with the events handed out, as a real window system would.
static void simulate(const Event &e)
{
    State &s = state();
    if (e.kind == EVENT_POS_CHANGED && e.window && !e.window->native) {
        e.window->x = e.x;
        e.window->y = e.y;
        if (!e.noSize) {
            e.window->width = e.width;
            e.window->height = e.height;
        }
    }
    const bool keyEvent = e.kind == EVENT_KEY_DOWN || e.kind == EVENT_SYSKEY_DOWN || e.kind == EVENT_KEY_UP;
    if (keyEvent && !s.headless) s.ctrlDown = e.ctrlHeld;
    if (s.headless && e.key == 17) {
        if (e.kind == EVENT_KEY_DOWN || e.kind == EVENT_SYSKEY_DOWN) s.ctrlDown = true;
        if (e.kind == EVENT_KEY_UP) s.ctrlDown = false;
    }
}

// Set by requestEnd, which may run in a signal handler or, on Windows, in
// the console's own thread: a lock-free atomic serves both.
static std::atomic<bool> endRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "requestEnd must be safe in a signal handler");

void requestEnd()
{
    endRequested = true;
}

bool pollEvent(Event &event)
{
    State &s = state();
    // Between two windows (a switch to fullscreen) the request waits for the next one.
    if (endRequested && currentWindow()) {
        endRequested = false;
        postClose(currentWindow());
    }
    if (s.queue.empty() && s.running && !s.headless) native::pumpEvents();
    while (!s.queue.empty()) {
        event = s.queue.front();
        s.queue.pop_front();
        // Events for a window that has gone are dropped, as posts to a
        // destroyed window are; a key release still counts (see
        // the backends' pumpEvents) and goes to the current window, if any.
        if (event.window && !isLive(event.window)) {
            if (event.kind != EVENT_KEY_UP) continue;
            event.window = currentWindow();
        }
        simulate(event);
        return true;
    }
    if (s.quitPosted) {
        s.quitPosted = false;
        event = Event();
        event.kind = EVENT_QUIT;
        event.exitCode = s.quitCode;
        return true;
    }
    return false;
}

void pushEvent(const Event &event)
{
    state().queue.push_back(event);
    state().motionAtBack = false;
}

void pushMotion(Window *window, int x, int y)
{
    State &s = state();
    std::deque<Event> &queue = s.queue;
    if (s.motionAtBack && !queue.empty() && queue.back().kind == EVENT_MOUSE_MOVE && queue.back().window == window) {
        queue.back().x = x;
        queue.back().y = y;
        return;
    }
    Event e = {};
    e.kind = EVENT_MOUSE_MOVE;
    e.window = window;
    e.x = x;
    e.y = y;
    pushEvent(e);
    s.motionAtBack = true;
}

void postClose(Window *window)
{
    Event e = {};
    e.kind = EVENT_CLOSE;
    e.window = window;
    pushEvent(e);
}

void postQuit(int exitCode)
{
    state().quitPosted = true;
    state().quitCode = exitCode;
}

}  // namespace platform
