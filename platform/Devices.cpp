/*
 * Carries message boxes, the cursor, Ctrl, the clipboard and display modes to the native backend
 * when a display is up, and simulates them in the shared State otherwise. Cursor calls are
 * recorded in State under both backends, which is what the test functions read back. A mode taken
 * by setFullscreenMode stays in State until restoreDisplayMode drops it, and createWindow reads it
 * when it makes a headless fullscreen window.
 */
#include "platform/Native.h"

#include "foundation/Latin1Text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

void showMessageBox(const char *caption, const char *text)
{
    State &s = state();
    // A hook takes the message whole: neither stderr nor the native box sees it.
    if (s.messageBoxHook) {
        s.messageBoxHook(caption, text);
        return;
    }
    fprintf(stderr, "%s: %s\n", caption, text);
    if (hasDisplay()) native::showMessageBox(caption, text);
}

void setMessageBoxHook(void (*hook)(const char *caption, const char *text))
{
    state().messageBoxHook = hook;
}

void showCursor(bool show)
{
    State &s = state();
    s.cursorShowCalls++;
    s.cursorShown = show;
    if (hasDisplay()) native::showCursor(show);
}

void warpCursor(int screenX, int screenY)
{
    State &s = state();
    s.cursorWarps++;
    s.cursorX = screenX;
    s.cursorY = screenY;
    Window *w = currentWindow();
    if (!w) {
        // No window of ours to tell; the cursor still moves.
        if (hasDisplay()) native::warpCursor(nullptr, screenX, screenY);
        return;
    }
    // Converting client point 0, 0 gives the client area's screen origin. With that origin at 100,
    // 50, a warp to 400, 300 becomes a move to 300, 250.
    int originX = 0, originY = 0;
    clientToScreen(w, originX, originY);
    // Queued with pushEvent rather than pushMotion: that clears motionAtBack, so a later motion
    // gets its own event instead of overwriting this one.
    Event e = {};
    e.kind = EVENT_MOUSE_MOVE;
    e.window = w;
    e.x = screenX - originX;
    e.y = screenY - originY;
    if (w->native) native::warpCursor(w, e.x, e.y);
    // The window system may or may not report the warp; the one event is ours.
    pushEvent(e);
}

bool isCtrlDown()
{
    return state().ctrlDown;
}

void setTestCtrlDown(bool down)
{
    state().ctrlDown = down;
}

// The program's characters are Latin-1 bytes, as they come in from text
// input; the system clipboard holds UTF-8.
bool setClipboardText(const char *text)
{
    std::string utf8 = latin1ToUtf8(text);
    if (hasDisplay()) return native::setClipboardText(utf8.c_str());
    if (!state().running) return false;
    state().clipboard = utf8;
    return true;
}

char *getClipboardText()
{
    if (hasDisplay()) return native::getClipboardText();
    const std::string &clip = state().clipboard;
    // An empty clipboard reads as null, and strdup gives the caller a copy to free, as the native
    // call does.
    return clip.empty() ? nullptr : strdup(clip.c_str());
}

// The headless display offers a few common modes unless a test sets its own.
static const DisplayMode headlessModes[] = {
    {640, 480, 32, 60}, {800, 600, 32, 60}, {800, 600, 32, 85}, {1024, 768, 32, 60}, {1024, 768, 32, 85},
};

bool getDisplayMode(int index, DisplayMode &mode)
{
    State &s = state();
    if (index < 0 || !s.running) return false;
    if (s.headless) {
        // A flag apart from the list lets a test offer no modes at all: an empty list then fails
        // at index 0 instead of falling back to the defaults.
        if (s.testModesSet) {
            if ((size_t)index >= s.testModes.size()) return false;
            mode = s.testModes[index];
            return true;
        }
        if ((size_t)index >= sizeof(headlessModes) / sizeof(headlessModes[0])) return false;
        mode = headlessModes[index];
        return true;
    }
    return native::getDisplayMode(index, mode);
}

bool setFullscreenMode(const DisplayMode &mode)
{
    DisplayMode m;
    // All four fields must match: the default headless list refuses 800 by 600 at 75 Hz, though it
    // has 60 and 85. A refusal leaves an earlier choice in place.
    for (int i = 0; getDisplayMode(i, m); i++) {
        if (m.width == mode.width && m.height == mode.height && m.bitsPerPixel == mode.bitsPerPixel &&
            m.refreshRate == mode.refreshRate) {
            state().haveFullscreenMode = true;
            state().fullscreenMode = mode;
            return true;
        }
    }
    return false;
}

bool restoreDisplayMode()
{
    state().haveFullscreenMode = false;
    if (hasDisplay()) native::restoreDisplayMode();
    return state().running;
}

void setTestDisplayModes(const DisplayMode *modes, int count)
{
    state().testModesSet = true;
    // The modes are copied, so the caller's array may go afterwards; a negative count is taken as
    // none.
    state().testModes.assign(modes, modes + (count > 0 ? count : 0));
}

int testCursorShowCalls()
{
    return state().cursorShowCalls;
}

int testCursorWarps()
{
    return state().cursorWarps;
}

bool testCursorShown()
{
    return state().cursorShown;
}

void testCursorPosition(int &screenX, int &screenY)
{
    screenX = state().cursorX;
    screenY = state().cursorY;
}

}  // namespace platform
