/*
 * Chooses pixel formats and creates, binds and destroys the OpenGL contexts of windows. initWgl
 * must run first: it fetches the driver's extension functions into file-wide pointers that the
 * later calls share. Each pointer may still be null after a successful start, so its users test it
 * and either fall back to plain WGL or report that the feature is absent.
 */
#include "platform/win32/Win32Window.h"

#include <GL/gl.h>
#include <GL/wglext.h>

#include <cstdint>

namespace platform {

namespace {

// Reached through a throw-away context: they exist only once one is
// current, and stay valid for every context of the same driver.
PFNWGLGETEXTENSIONSSTRINGARBPROC getExtensionsString;
PFNWGLCHOOSEPIXELFORMATARBPROC choosePixelFormatARB;
PFNWGLCREATECONTEXTATTRIBSARBPROC createContextAttribs;
PFNWGLSWAPINTERVALEXTPROC swapInterval;

template <typename Function>
Function entryPoint(const char *name)
{
    // Through void (*)(), which converts to every function type without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

// The plain format that any GL window can have, for the throw-away context
// and where the driver has no wglChoosePixelFormatARB.
PIXELFORMATDESCRIPTOR descriptor(const WindowFormat &f)
{
    PIXELFORMATDESCRIPTOR d = {};
    d.nSize = sizeof(d);
    d.nVersion = 1;
    d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    d.iPixelType = PFD_TYPE_RGBA;
    // The colour count leaves out alpha: 8 red, 8 green and 8 blue bits give 24.
    d.cColorBits = static_cast<BYTE>(f.redBits + f.greenBits + f.blueBits);
    d.cAlphaBits = static_cast<BYTE>(f.alphaBits);
    d.cAccumBits = static_cast<BYTE>(f.accumBits);
    d.cDepthBits = static_cast<BYTE>(f.depthBits);
    d.cStencilBits = static_cast<BYTE>(f.stencilBits);
    d.iLayerType = PFD_MAIN_PLANE;
    return d;
}

}  // namespace

namespace win32 {

// Works on a window of its own that is never shown, because Windows lets a window's pixel format
// be set only once; trying it on a real window would fix that window's format before
// choosePixelFormatARB could be asked.
bool initWgl()
{
    HWND hwnd = CreateWindowExW(0, windowClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, 16, 16, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) {
        setError("No display", systemError().c_str());
        return false;
    }
    HDC dc = GetDC(hwnd);
    PIXELFORMATDESCRIPTOR plain = descriptor({8, 8, 8, 8, 24, 0, 0, 0});
    int format = ChoosePixelFormat(dc, &plain);
    // Each step needs the one before it; a failure in any leaves context null, and the clean-up
    // below copes with that.
    HGLRC context = format && SetPixelFormat(dc, format, &plain) ? wglCreateContext(dc) : nullptr;
    const bool current = context && wglMakeCurrent(dc, context);
    if (current) {
        getExtensionsString = entryPoint<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB");
        choosePixelFormatARB = entryPoint<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB");
        createContextAttribs = entryPoint<PFNWGLCREATECONTEXTATTRIBSARBPROC>("wglCreateContextAttribsARB");
        swapInterval = entryPoint<PFNWGLSWAPINTERVALEXTPROC>("wglSwapIntervalEXT");
    } else {
        // Read before the clean-up, whose calls can replace the last error.
        setError("No OpenGL on this display", systemError().c_str());
    }
    // Undone in reverse order: the context is unbound before it is deleted, and the device context
    // goes back before its window is destroyed.
    wglMakeCurrent(nullptr, nullptr);
    if (context) wglDeleteContext(context);
    ReleaseDC(hwnd, dc);
    DestroyWindow(hwnd);
    return current;
}

// With the pointers null, choosePixelFormat and createContext take their plain paths until initWgl
// runs again.
void quitWgl()
{
    getExtensionsString = nullptr;
    choosePixelFormatARB = nullptr;
    createContextAttribs = nullptr;
    swapInterval = nullptr;
}

// Returns the index of a pixel format, or 0 when none will do.
int choosePixelFormat(HDC dc, const WindowFormat &f)
{
    if (!choosePixelFormatARB) {
        PIXELFORMATDESCRIPTOR plain = descriptor(f);
        // A PIXELFORMATDESCRIPTOR has no field for samples, so a multisampled format cannot be
        // asked for here and the answer is 0.
        return f.samples > 0 ? 0 : ChoosePixelFormat(dc, &plain);
    }
    // Each count is the least the format must have.
    const int attributes[] = {
        WGL_DRAW_TO_WINDOW_ARB, GL_TRUE,
        WGL_SUPPORT_OPENGL_ARB, GL_TRUE,
        WGL_DOUBLE_BUFFER_ARB, GL_TRUE,
        WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB,
        WGL_RED_BITS_ARB, f.redBits,
        WGL_GREEN_BITS_ARB, f.greenBits,
        WGL_BLUE_BITS_ARB, f.blueBits,
        WGL_ALPHA_BITS_ARB, f.alphaBits,
        WGL_DEPTH_BITS_ARB, f.depthBits,
        WGL_STENCIL_BITS_ARB, f.stencilBits,
        WGL_ACCUM_BITS_ARB, f.accumBits,
        WGL_SAMPLE_BUFFERS_ARB, f.samples > 0 ? 1 : 0,
        WGL_SAMPLES_ARB, f.samples,
        0,
    };
    int format = 0;
    UINT count = 0;
    // The call can succeed and still match nothing, so count is tested too. At most one format is
    // asked for, the driver's first match.
    if (!choosePixelFormatARB(dc, attributes, nullptr, 1, &format, &count) || count == 0) return 0;
    return format;
}

// Expects the window's pixel format to be set already, as WGL needs it to create a context. On
// success the new context is also left current on the calling thread.
bool createContext(Window *w)
{
    HDC dc = w->native->dc;
    HGLRC context = nullptr;
    if (createContextAttribs) {
        const int attributes[] = {WGL_CONTEXT_PROFILE_MASK_ARB, WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB, 0};
        context = createContextAttribs(dc, nullptr, attributes);
    }
    // Without the profile attribute every context is a compatibility one.
    if (!context) context = wglCreateContext(dc);
    // The window receives the context only once it could be made current; otherwise it is deleted
    // here and w->context keeps its old value.
    if (!context || !wglMakeCurrent(dc, context)) {
        // The message is taken before wglDeleteContext can change the last error.
        setError("Could not create the GL context", systemError().c_str());
        if (context) wglDeleteContext(context);
        return false;
    }
    w->context = context;
    return true;
}

}  // namespace win32

namespace native {

// Being current is a matter of the calling thread; with current false, w is not used and may be
// null.
bool makeCurrent(Window *w, bool current)
{
    if (!current) return wglMakeCurrent(nullptr, nullptr) != FALSE;
    return wglMakeCurrent(w->native->dc, static_cast<HGLRC>(w->context)) != FALSE;
}

void destroyContext(Window *w)
{
    HGLRC context = static_cast<HGLRC>(w->context);
    // Unbinds only if this context is the thread's current one, so another window's context stays
    // bound. w->context is not cleared and must not be used afterwards.
    if (wglGetCurrentContext() == context) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
}

void swapBuffers(Window *w)
{
    SwapBuffers(w->native->dc);
}

// False both when the driver lacks the extension and when it refuses the interval. The setting
// applies to the window of the current context, so one must be current.
bool setSwapInterval(int interval)
{
    return swapInterval && swapInterval(interval);
}

// wglGetProcAddress knows only what came after GL 1.1; opengl32.dll exports
// the rest. Some drivers answer small numbers instead of null.
void *getProcAddress(const char *name)
{
    PROC address = wglGetProcAddress(name);
    const intptr_t value = reinterpret_cast<intptr_t>(address);
    // For glClear, which is part of GL 1.1, the first lookup gives null and the DLL's export is
    // used instead. A name that neither knows comes back as null.
    if (value >= -1 && value <= 3) address = GetProcAddress(GetModuleHandleW(L"opengl32.dll"), name);
    return reinterpret_cast<void *>(address);
}

const char *windowSystemName(Window *)
{
    return "WGL";
}

const char *windowSystemExtensions(Window *w)
{
    const char *extensions = getExtensionsString ? getExtensionsString(w->native->dc) : nullptr;
    // Never null, so a caller can search the text without a test of its own.
    return extensions ? extensions : "";
}

}  // namespace native
}  // namespace platform
