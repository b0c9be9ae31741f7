/*
 * Makes and manages the native SDL window and GL context behind a Window. createWindow makes the
 * native window hidden, setWindowFormat may replace it with one of another pixel format, and
 * createContext shows it if that has not happened yet and makes the context. Teardown runs the
 * other way, destroyContext before destroyWindow. The NativeWindow record belongs to the Window
 * from createWindow to destroyWindow, and the functions that take a window need it to exist.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL_syswm.h>

#include <EGL/egl.h>
#include <GL/glx.h>

#include <cstring>

namespace platform {
namespace native {

// SDL reads the GL attributes when it makes the native window, so they are
// set right before every SDL_CreateWindow.
static void setAttributes(const WindowFormat &f)
{
    // The attributes are global to SDL, so values left from an earlier window are cleared first.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, f.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, f.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, f.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, f.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, f.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, f.stencilBits);
    // The accumulation bits are a total over four channels: 64 asks for 16 in each.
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
    // A chosen mode of the desktop's size needs no switch and gets a borderless desktop window
    // instead. With a 1920x1080 desktop, 1280x720 switches the mode and 1920x1080 does not.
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
        // The display's match for the desktop mode supplies the pixel format; size and refresh
        // rate are then replaced by the chosen ones.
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
    SDL_Window *native = w->native->window;
    // Both setWindowFormat and createContext call this. Without the early return the second call
    // would take the frame off the size again.
    if (SDL_GetWindowFlags(native) & SDL_WINDOW_SHOWN) return;
    int x, y, width, height;
    SDL_GetWindowPosition(native, &x, &y);
    SDL_GetWindowSize(native, &width, &height);
    SDL_ShowWindow(native);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!w->fullscreen && SDL_GetWindowBordersSize(native, &top, &left, &bottom, &right) == 0 &&
        (top | left | bottom | right) != 0) {
        // With a frame of 30 at the top and 4 on the other sides, 800x600 asked for at 100,100
        // becomes a client area of 792x566 at 104,130. getWindowRect adds the frame back and gives
        // the rectangle asked for.
        SDL_SetWindowPosition(native, x + left, y + top);
        SDL_SetWindowSize(native, width - left - right, height - top - bottom);
    }
}

bool createWindow(Window *w, int x, int y, int width, int height)
{
    SDL_Window *native = makeNative(w, x, y, width, height);
    if (!native) {
        setError("Could not create the window", SDL_GetError());
        return false;
    }
    // The id is kept beside the window because pumpEvents compares it with the id in each event.
    w->native = new NativeWindow{native, SDL_GetWindowID(native)};
    return true;
}

bool setWindowFormat(Window *w, const WindowFormat &format)
{
    SDL_Window *old = w->native->window;
    int x, y, width, height;
    SDL_GetWindowPosition(old, &x, &y);
    SDL_GetWindowSize(old, &width, &height);
    WindowFormat oldFormat = w->format;
    // makeNative takes the format from w, so the new one is stored before the call and put back if
    // it fails.
    w->format = format;
    // The new native window is made before the old one goes, so a format
    // the display cannot give leaves the window as it was.
    SDL_Window *native = makeNative(w, x, y, width, height);
    if (!native) {
        w->format = oldFormat;
        setError("No window format with these bits and samples", SDL_GetError());
        return false;
    }
    SDL_DestroyWindow(old);
    w->native->window = native;
    // The record stays and only its contents change. Events still queued for the old window carry
    // the old id and no longer match, apart from key releases, which pumpEvents takes from any
    // window.
    w->native->id = SDL_GetWindowID(native);
    SDL_SetWindowTitle(native, w->title.c_str());
    show(w);
    return true;
}

bool createContext(Window *w)
{
    show(w);
    // Set again because creating the context reads the attributes too, such as the compatibility
    // profile, and another window may have changed them since.
    setAttributes(w->format);
    w->context = SDL_GL_CreateContext(w->native->window);
    if (!w->context) {
        setError("Could not create the GL context", SDL_GetError());
        return false;
    }
    return true;
}

bool makeCurrent(Window *w, bool current)
{
    // w may be null only when current is false, since the context is read from it otherwise.
    SDL_Window *native = w ? w->native->window : nullptr;
    return SDL_GL_MakeCurrent(native, current ? w->context : nullptr) == 0;
}

void destroyContext(Window *w)
{
    // The context is released from the thread before it is deleted.
    SDL_GL_MakeCurrent(w->native->window, nullptr);
    SDL_GL_DeleteContext(w->context);
}

void destroyWindow(Window *w)
{
    SDL_DestroyWindow(w->native->window);
    delete w->native;
    w->native = nullptr;
}

void swapBuffers(Window *w)
{
    SDL_GL_SwapWindow(w->native->window);
}

bool setSwapInterval(int interval)
{
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void getDrawableSize(Window *w, int &width, int &height)
{
    // This is in pixels; on a high-DPI display it can be larger than the window size, which SDL
    // gives in screen units.
    SDL_GL_GetDrawableSize(w->native->window, &width, &height);
}

void *getProcAddress(const char *name)
{
    return SDL_GL_GetProcAddress(name);
}

static bool onX11(Window *w, Display **display)
{
    // Decided at run time, as the same program can run on X11 or Wayland. display is written only
    // when the result is true.
    const char *driver = SDL_GetCurrentVideoDriver();
    if (!driver || strcmp(driver, "x11") != 0) return false;
    SDL_SysWMinfo info;
    // SDL requires the caller's version in the structure before the call, and fails without it.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w->native->window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    return true;
}

const char *windowSystemName(Window *w)
{
    Display *display;
    return onX11(w, &display) ? "GLX" : "EGL";
}

const char *windowSystemExtensions(Window *w)
{
    Display *display;
    if (onX11(w, &display)) {
        const char *ext = glXQueryExtensionsString(display, DefaultScreen(display));
        return ext ? ext : "";
    }
    // The EGL display is that of the current context, so without a current one the answer is an
    // empty string. The GLX query above needs only the X display. Neither path returns null.
    EGLDisplay egl = eglGetCurrentDisplay();
    if (egl == EGL_NO_DISPLAY) return "";
    const char *ext = eglQueryString(egl, EGL_EXTENSIONS);
    return ext ? ext : "";
}

void setWindowTitle(Window *w)
{
    SDL_SetWindowTitle(w->native->window, w->title.c_str());
}

void getWindowRect(Window *w, int &x, int &y, int &width, int &height)
{
    SDL_Window *native = w->native->window;
    SDL_GetWindowPosition(native, &x, &y);
    SDL_GetWindowSize(native, &width, &height);
    int top = 0, left = 0, bottom = 0, right = 0;
    // SDL reports the client area, and the frame is added here to give the outer rectangle. Where
    // the border sizes are not available, the client rectangle is returned as it is.
    if (SDL_GetWindowBordersSize(native, &top, &left, &bottom, &right) == 0) {
        x -= left;
        y -= top;
        width += left + right;
        height += top + bottom;
    }
}

void setClientSize(Window *w, int width, int height)
{
    // Unlike the size from getWindowRect, this one leaves the frame out.
    SDL_SetWindowSize(w->native->window, width, height);
}

void clientToScreen(Window *w, int &x, int &y)
{
    int originX, originY;
    // SDL's window position is the corner of the client area, so no border is added: client point
    // 10,20 in a window at 104,130 is 114,150 on the screen.
    SDL_GetWindowPosition(w->native->window, &originX, &originY);
    x += originX;
    y += originY;
}

}  // namespace native
}  // namespace platform
