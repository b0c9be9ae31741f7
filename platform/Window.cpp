#include "platform/PlatformState.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <EGL/egl.h>
#include <GL/glx.h>

#include <cstring>

namespace platform {

static const WindowFormat defaultFormat = {8, 8, 8, 8, 24, 0, 0, 0};

static bool sameFormat(const WindowFormat &a, const WindowFormat &b)
{
    return memcmp(&a, &b, sizeof(a)) == 0;
}

// SDL reads the GL attributes when it makes the native window, so they are
// set right before every SDL_CreateWindow.
static void setAttributes(const WindowFormat &f)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, f.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, f.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, f.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, f.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, f.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, f.stencilBits);
    int accum = f.accumBits / 4;
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, accum);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, accum);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, accum);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, accum);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, f.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, f.samples);
}

// Makes a hidden native window; a fullscreen one takes the mode chosen by
// setFullscreenMode, or the desktop's.
static SDL_Window *makeNative(const Window *w, int x, int y, int width, int height)
{
    setAttributes(w->format);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_DisplayMode desktop = {};
    SDL_GetDesktopDisplayMode(0, &desktop);
    const State &s = state();
    bool switchMode = w->fullscreen && s.haveFullscreenMode &&
                      (s.fullscreenMode.width != desktop.w || s.fullscreenMode.height != desktop.h);
    if (w->fullscreen) {
        flags |= switchMode ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
        x = y = 0;
        // The size the window will have once shown, so that its first
        // position event already tells its real centre.
        width = switchMode ? s.fullscreenMode.width : desktop.w;
        height = switchMode ? s.fullscreenMode.height : desktop.h;
    } else {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window *native = SDL_CreateWindow(w->title.c_str(), x, y, width, height, flags);
    if (!native) return nullptr;
    if (switchMode) {
        SDL_DisplayMode mode = {};
        if (SDL_GetClosestDisplayMode(0, &desktop, &mode)) {
            mode.w = s.fullscreenMode.width;
            mode.h = s.fullscreenMode.height;
            mode.refresh_rate = s.fullscreenMode.refreshRate;
            SDL_SetWindowDisplayMode(native, &mode);
        }
    }
    return native;
}

// Shows the native window once its format is settled. The rectangle asked
// for is the outer one: once the window manager has put its frame on, the
// client area shrinks to fit (a size event follows).
static void show(Window *w)
{
    if (!w->native || (SDL_GetWindowFlags(w->native) & SDL_WINDOW_SHOWN)) return;
    int x, y, width, height;
    SDL_GetWindowPosition(w->native, &x, &y);
    SDL_GetWindowSize(w->native, &width, &height);
    SDL_ShowWindow(w->native);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!w->fullscreen && SDL_GetWindowBordersSize(w->native, &top, &left, &bottom, &right) == 0 &&
        (top | left | bottom | right) != 0) {
        SDL_SetWindowPosition(w->native, x + left, y + top);
        SDL_SetWindowSize(w->native, width - left - right, height - top - bottom);
    }
}

Window *createWindow(int x, int y, int width, int height, bool fullscreen, const char *title)
{
    State &s = state();
    if (!s.running) {
        setError("The platform layer is not started", nullptr);
        return nullptr;
    }
    Window *w = new Window();
    w->fullscreen = fullscreen;
    w->format = defaultFormat;
    w->title = title ? title : "";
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
    if (!s.headless) {
        w->native = makeNative(w, x, y, width, height);
        if (!w->native) {
            setError("Could not create the window", SDL_GetError());
            delete w;
            return nullptr;
        }
        w->id = SDL_GetWindowID(w->native);
    }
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
    int x, y, width, height;
    SDL_GetWindowPosition(w->native, &x, &y);
    SDL_GetWindowSize(w->native, &width, &height);
    WindowFormat old = w->format;
    w->format = format;
    // The new native window is made before the old one goes, so a format
    // the display cannot give leaves the window as it was.
    SDL_Window *native = makeNative(w, x, y, width, height);
    if (!native) {
        w->format = old;
        setError("No window format with these bits and samples", SDL_GetError());
        return false;
    }
    SDL_DestroyWindow(w->native);
    w->native = native;
    w->id = SDL_GetWindowID(native);
    SDL_SetWindowTitle(native, w->title.c_str());
    show(w);
    return true;
}

bool createContext(Window *w)
{
    if (!isLive(w) || !w->native) {
        setError("No GL context without a display", nullptr);
        return false;
    }
    if (w->context) return makeCurrent(w, true);
    show(w);
    setAttributes(w->format);
    w->context = SDL_GL_CreateContext(w->native);
    if (!w->context) {
        setError("Could not create the GL context", SDL_GetError());
        return false;
    }
    return true;
}

bool makeCurrent(Window *w, bool current)
{
    if (!current) return SDL_GL_MakeCurrent(isLive(w) ? w->native : nullptr, nullptr) == 0;
    if (!isLive(w) || !w->context) return false;
    return SDL_GL_MakeCurrent(w->native, w->context) == 0;
}

void destroyContext(Window *w)
{
    if (!isLive(w) || !w->context) return;
    SDL_GL_MakeCurrent(w->native, nullptr);
    SDL_GL_DeleteContext(w->context);
    w->context = nullptr;
}

void swapBuffers(Window *w)
{
    if (isLive(w) && w->native) SDL_GL_SwapWindow(w->native);
}

bool setSwapInterval(int interval)
{
    return hasDisplay() && SDL_GL_SetSwapInterval(interval) == 0;
}

void getDrawableSize(Window *w, int &width, int &height)
{
    if (!isLive(w)) {
        width = height = 0;
    } else if (w->native) {
        SDL_GL_GetDrawableSize(w->native, &width, &height);
    } else {
        width = w->width;
        height = w->height;
    }
}

void *getProcAddress(const char *name)
{
    return hasDisplay() ? SDL_GL_GetProcAddress(name) : nullptr;
}

static bool onX11(Window *w, Display **display)
{
    if (!isLive(w) || !w->native) return false;
    const char *driver = SDL_GetCurrentVideoDriver();
    if (!driver || strcmp(driver, "x11") != 0) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w->native, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    return true;
}

const char *getWindowSystemName(Window *w)
{
    Display *display;
    if (onX11(w, &display)) return "GLX";
    return isLive(w) && w->native ? "EGL" : "";
}

const char *getWindowSystemExtensions(Window *w)
{
    Display *display;
    if (onX11(w, &display)) {
        const char *ext = glXQueryExtensionsString(display, DefaultScreen(display));
        return ext ? ext : "";
    }
    if (!isLive(w) || !w->native) return "";
    EGLDisplay egl = eglGetCurrentDisplay();
    if (egl == EGL_NO_DISPLAY) return "";
    const char *ext = eglQueryString(egl, EGL_EXTENSIONS);
    return ext ? ext : "";
}

void setWindowTitle(Window *w, const char *title)
{
    if (!isLive(w)) return;
    w->title = title ? title : "";
    if (w->native) SDL_SetWindowTitle(w->native, w->title.c_str());
}

const char *getWindowTitle(Window *w)
{
    return isLive(w) ? w->title.c_str() : "";
}

void getWindowRect(Window *w, int &x, int &y, int &width, int &height)
{
    if (!isLive(w)) {
        x = y = width = height = 0;
        return;
    }
    if (!w->native) {
        x = w->x;
        y = w->y;
        width = w->width;
        height = w->height;
        return;
    }
    SDL_GetWindowPosition(w->native, &x, &y);
    SDL_GetWindowSize(w->native, &width, &height);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(w->native, &top, &left, &bottom, &right) == 0) {
        x -= left;
        y -= top;
        width += left + right;
        height += top + bottom;
    }
}

void setClientSize(Window *w, int width, int height)
{
    if (!isLive(w)) return;
    if (w->native) {
        SDL_SetWindowSize(w->native, width, height);
        return;
    }
    Event e = {};
    e.kind = EVENT_POS_CHANGED;
    e.window = w;
    e.x = w->x;
    e.y = w->y;
    e.width = width;
    e.height = height;
    pushEvent(e);
}

void destroyWindow(Window *w)
{
    State &s = state();
    if (!isLive(w)) return;
    Event e = {};
    e.kind = EVENT_DESTROYED;
    e.window = w;
    sendEvent(e);
    destroyContext(w);
    if (w->native) SDL_DestroyWindow(w->native);
    for (size_t i = 0; i < s.windows.size(); i++) {
        if (s.windows[i] == w) {
            s.windows.erase(s.windows.begin() + i);
            break;
        }
    }
    delete w;
}

}  // namespace platform
