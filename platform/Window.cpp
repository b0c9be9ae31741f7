/*
 * Creates, changes and destroys windows, sending the work to the native backend for a window that
 * has a native part and to the plain fields of the record otherwise. Calls on a window first look
 * its pointer up in State's list, so one already destroyed is ignored or gets an empty answer. The
 * order is createWindow, then setWindowFormat if wanted, then createContext, after which the
 * format is fixed.
 */
#include "platform/Native.h"

#include <cstring>

namespace platform {

static const WindowFormat defaultFormat = {8, 8, 8, 8, 24, 0, 0, 0};

static bool sameFormat(const WindowFormat &a, const WindowFormat &b)
{
    // The format is eight ints without padding, so comparing bytes compares exactly the fields.
    return memcmp(&a, &b, sizeof(a)) == 0;
}

Window *createWindow(int x, int y, int width, int height, bool fullscreen, const char *title)
{
    State &s = state();
    if (!s.running) {
        setError("The platform layer is not started", nullptr);
        return nullptr;
    }
    // The parentheses zero the plain members, so native and context start out null, which later
    // calls rely on.
    Window *w = new Window();
    w->fullscreen = fullscreen;
    w->format = defaultFormat;
    w->title = title ? title : "";
    // A headless fullscreen window sits at 0, 0 with the chosen mode's size, or with the size
    // passed in when no mode was chosen.
    if (fullscreen && s.headless) {
        x = y = 0;
        if (s.haveFullscreenMode) {
            width = s.fullscreenMode.width;
            height = s.fullscreenMode.height;
        }
    }
    w->x = x;
    w->y = y;
    w->width = width;
    w->height = height;
    if (!s.headless && !native::createWindow(w, x, y, width, height)) {
        delete w;
        return nullptr;
    }
    // Listed before the events go out: getWindowRect below answers only for a listed window, and
    // the handler may already use this one.
    s.windows.push_back(w);

    Event e = {};
    e.window = w;
    e.kind = EVENT_CREATED;
    sendEvent(e);
    e.kind = EVENT_POS_CHANGED;
    getWindowRect(w, e.x, e.y, e.width, e.height);
    sendEvent(e);
    return w;
}

bool setWindowFormat(Window *w, const WindowFormat &format)
{
    if (!isLive(w) || w->context) return false;
    if (sameFormat(format, w->format)) return true;
    if (state().headless) {
        w->format = format;
        return true;
    }
    return native::setWindowFormat(w, format);
}

bool createContext(Window *w)
{
    // Headless windows have no native part, so they are refused here and their context stays null.
    if (!isLive(w) || !w->native) {
        setError("No GL context without a display", nullptr);
        return false;
    }
    if (w->context) return makeCurrent(w, true);
    return native::createContext(w);
}

bool makeCurrent(Window *w, bool current)
{
    if (!hasDisplay()) return false;
    // Releasing the context works even when w is null or gone; the backend then gets null.
    if (!current) return native::makeCurrent(isLive(w) && w->native ? w : nullptr, false);
    if (!isLive(w) || !w->context) return false;
    return native::makeCurrent(w, true);
}

void destroyContext(Window *w)
{
    if (!isLive(w) || !w->context) return;
    native::destroyContext(w);
    w->context = nullptr;
}

void swapBuffers(Window *w)
{
    if (isLive(w) && w->native) native::swapBuffers(w);
}

bool setSwapInterval(int interval)
{
    return hasDisplay() && native::setSwapInterval(interval);
}

void getDrawableSize(Window *w, int &width, int &height)
{
    if (!isLive(w)) {
        width = height = 0;
    } else if (w->native) {
        native::getDrawableSize(w, width, height);
    } else {
        width = w->width;
        height = w->height;
    }
}

void *getProcAddress(const char *name)
{
    return hasDisplay() ? native::getProcAddress(name) : nullptr;
}

const char *getWindowSystemName(Window *w)
{
    return isLive(w) && w->native ? native::windowSystemName(w) : "";
}

const char *getWindowSystemExtensions(Window *w)
{
    return isLive(w) && w->native ? native::windowSystemExtensions(w) : "";
}

void setWindowTitle(Window *w, const char *title)
{
    if (!isLive(w)) return;
    w->title = title ? title : "";
    if (w->native) native::setWindowTitle(w);
}

const char *getWindowTitle(Window *w)
{
    return isLive(w) ? w->title.c_str() : "";
}

void getWindowRect(Window *w, int &x, int &y, int &width, int &height)
{
    if (!isLive(w)) {
        x = y = width = height = 0;
    } else if (w->native) {
        native::getWindowRect(w, x, y, width, height);
    } else {
        x = w->x;
        y = w->y;
        width = w->width;
        height = w->height;
    }
}

void setClientSize(Window *w, int width, int height)
{
    if (!isLive(w)) return;
    if (w->native) {
        native::setClientSize(w, width, height);
        return;
    }
    // The headless size changes only when pollEvent hands this event out and simulate applies it.
    // After a call with 800 by 600 on a 640 by 480 window, getWindowRect still says 640 by 480
    // until then.
    Event e = {};
    e.kind = EVENT_POS_CHANGED;
    e.window = w;
    e.x = w->x;
    e.y = w->y;
    e.width = width;
    e.height = height;
    pushEvent(e);
}

void clientToScreen(Window *w, int &x, int &y)
{
    if (!isLive(w)) return;
    if (w->native) {
        native::clientToScreen(w, x, y);
    } else {
        x += w->x;
        y += w->y;
    }
}

void destroyWindow(Window *w)
{
    State &s = state();
    if (!isLive(w)) return;
    // Sent while the window is still listed and whole, so the handler can still query it.
    Event e = {};
    e.kind = EVENT_DESTROYED;
    e.window = w;
    sendEvent(e);
    // The context goes before the native window it belongs to, and needs the window still listed,
    // since destroyContext checks isLive.
    destroyContext(w);
    if (w->native) native::destroyWindow(w);
    for (size_t i = 0; i < s.windows.size(); i++) {
        if (s.windows[i] == w) {
            s.windows.erase(s.windows.begin() + i);
            break;
        }
    }
    // Events still queued for w hold a stale pointer from here on; pollEvent finds it unlisted,
    // drops them and passes key releases to the current window.
    delete w;
}

}  // namespace platform
