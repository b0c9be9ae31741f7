#pragma once

#include "platform/Platform.h"

#include <deque>
#include <string>
#include <vector>

// What the platform files share: the backend in use, the event queue of our
// own, the live windows and the simulated devices of the headless backend.
namespace platform {

// A backend's own record of a native window (see Native.h).
struct NativeWindow;

struct Window {
    NativeWindow *native;  // null in the headless backend
    void *context;         // the backend's GL context; null until createContext
    bool fullscreen;
    WindowFormat format;
    std::string title;
    // Headless backend: the outer rectangle, which is also the client area.
    int x, y, width, height;
};

struct State {
    bool running = false;
    bool headless = false;
    EventHandler handler = nullptr;
    std::deque<Event> queue;
    bool quitPosted = false;
    int quitCode = 0;
    std::vector<Window *> windows;
    std::string error;

    // A warp's own mouse-move event is queued at once; the window system's
    // echo of it (the first motion that lands on the target) is dropped.
    bool warpEchoPending = false;
    int warpEchoX = 0, warpEchoY = 0;
    // Mouse motion as the window system reports it, in client coordinates of
    // the native window pointerWindow: where the pointer was last reported,
    // and the position handed on, which is the last warp's target moved by
    // every real motion since. Motions reported before a warp took effect
    // arrive after it; each still counts only the distance it moved.
    bool pointerKnown = false;
    uint32_t pointerWindow = 0;
    int pointerX = 0, pointerY = 0;
    int reportedX = 0, reportedY = 0;
    // A pointing device that reports where it is rather than how far it
    // moved: pointerX, pointerY hold its last screen position once known.
    bool absoluteKnown = false;
    // The back of the queue is a mouse move from the window system that later
    // motions of the same pump join, as a window system merges queued moves.
    bool motionAtBack = false;

    bool ctrlDown = false;
    // Left Alt as the last key event found it; text typed under it is not text.
    bool leftAltDown = false;
    std::string clipboard;
    void (*messageBoxHook)(const char *caption, const char *text) = nullptr;
    bool testModesSet = false;
    std::vector<DisplayMode> testModes;
    bool haveFullscreenMode = false;
    DisplayMode fullscreenMode = {};
    int cursorShowCalls = 0;
    int cursorWarps = 0;
    int cursorX = 0, cursorY = 0;  // screen position of the last warp
    bool cursorShown = true;
};

State &state();
bool isLive(const Window *window);
// The most recently created window that still exists, or null.
Window *currentWindow();
// Sends an event straight to the handler, as during window creation.
void sendEvent(const Event &event);
void setError(const char *prefix, const char *detail);
// Queues a mouse move to x, y in the window's client coordinates, joining a
// move from the window system at the back of the queue.
void pushMotion(Window *window, int x, int y);

}  // namespace platform
