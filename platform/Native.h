#pragma once

#include "platform/PlatformState.h"

// The hooks a window-system backend (SDL on Linux, Win32 on Windows)
// implements. The portable files keep the event queue, the window list and
// the headless backend, and call these only while the real backend runs and,
// for a window, only when it has a native window. A hook that fails says why
// through setError.
namespace platform {
namespace native {

// Starts the window system; false when there is none.
bool init();
// Ends it, after every window is gone.
void quit();

// Makes w's hidden native window with w->format, the outer rectangle given
// (or the fullscreen mode); sets w->native.
bool createWindow(Window *w, int x, int y, int width, int height);
// Gives w the format, making its native window again where the format needs it.
bool setWindowFormat(Window *w, const WindowFormat &format);
// Shows w and creates its context (w->context), made current.
bool createContext(Window *w);
// Makes w's context current, or none current when current is false (w may be null then).
bool makeCurrent(Window *w, bool current);
// Deletes w->context, made not current first.
void destroyContext(Window *w);
// Destroys w's native window; its context is gone already.
void destroyWindow(Window *w);
void swapBuffers(Window *w);
bool setSwapInterval(int interval);
void getDrawableSize(Window *w, int &width, int &height);
void *getProcAddress(const char *name);
const char *windowSystemName(Window *w);
const char *windowSystemExtensions(Window *w);
// Gives the native window w->title.
void setWindowTitle(Window *w);
void getWindowRect(Window *w, int &x, int &y, int &width, int &height);
void setClientSize(Window *w, int width, int height);
void clientToScreen(Window *w, int &x, int &y);

// Turns the window system's pending messages into events at the back of the
// queue, without waiting.
void pumpEvents();

void showMessageBox(const char *caption, const char *text);
void showCursor(bool show);
// Moves the cursor to x, y: client coordinates of w, or screen coordinates
// when w is null. The caller queues the warp's one mouse-move event.
void warpCursor(Window *w, int x, int y);
// The clipboard's text, UTF-8 in both directions; get returns a malloc'd copy
// or null when empty.
bool setClipboardText(const char *utf8);
char *getClipboardText();

bool getDisplayMode(int index, DisplayMode &mode);
// The desktop mode comes back at once if a fullscreen window changed it.
void restoreDisplayMode();

}  // namespace native
}  // namespace platform
