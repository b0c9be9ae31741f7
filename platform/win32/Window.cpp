#include "platform/win32/Win32Window.h"

#include "foundation/WindowsText.h"

namespace platform {
namespace native {

static const DWORD windowedStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
static const DWORD fullscreenStyle = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

// A hidden native window of ours with w's title; the rectangle is the outer one.
static bool makeNative(Window *w, NativeWindow &native, int x, int y, int width, int height, DWORD style)
{
    std::wstring title = toWide(w->title.c_str());
    HWND hwnd = CreateWindowExW(0, win32::windowClass, title.c_str(), style, x, y, width, height, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) {
        setError("Could not create the window", win32::systemError().c_str());
        return false;
    }
    native.hwnd = hwnd;
    native.dc = GetDC(hwnd);
    native.pixelFormat = 0;
    native.style = style;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
    win32::registerRawInput(hwnd);
    return true;
}

// The window stops being ours before it goes, so its last messages make no events.
static void destroyNative(NativeWindow &native)
{
    SetWindowLongPtrW(native.hwnd, GWLP_USERDATA, 0);
    ReleaseDC(native.hwnd, native.dc);
    DestroyWindow(native.hwnd);
}

static bool setPixelFormat(NativeWindow &native, int format)
{
    PIXELFORMATDESCRIPTOR descriptor;
    DescribePixelFormat(native.dc, format, sizeof(descriptor), &descriptor);
    if (!SetPixelFormat(native.dc, format, &descriptor)) {
        setError("Could not set the window's pixel format", win32::systemError().c_str());
        return false;
    }
    native.pixelFormat = format;
    return true;
}

// Gives the window the pixel format of the format. A window takes one pixel
// format for its life, so another one means a new native window in the old
// one's place; a format the display cannot give leaves the window as it was.
static bool applyFormat(Window *w, const WindowFormat &format)
{
    NativeWindow &current = *w->native;
    int pixelFormat = win32::choosePixelFormat(current.dc, format);
    if (!pixelFormat) {
        setError("No window format with these bits and samples", nullptr);
        return false;
    }
    if (!current.pixelFormat) return setPixelFormat(current, pixelFormat);
    if (pixelFormat == current.pixelFormat) return true;
    RECT outer;
    GetWindowRect(current.hwnd, &outer);
    NativeWindow replacement;
    if (!makeNative(w, replacement, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                    current.style))
        return false;
    if (!setPixelFormat(replacement, pixelFormat)) {
        destroyNative(replacement);
        return false;
    }
    destroyNative(current);
    current = replacement;
    return true;
}

// Shows the window once its format is settled, in front with the keyboard.
static void show(Window *w)
{
    HWND hwnd = w->native->hwnd;
    if (IsWindowVisible(hwnd)) return;
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
}

bool createWindow(Window *w, int x, int y, int width, int height)
{
    DWORD style = windowedStyle;
    if (w->fullscreen) {
        style = fullscreenStyle;
        x = y = 0;
        win32::fullscreenSize(width, height);
    }
    NativeWindow native;
    if (!makeNative(w, native, x, y, width, height, style)) return false;
    w->native = new NativeWindow(native);
    return true;
}

bool setWindowFormat(Window *w, const WindowFormat &format)
{
    if (!applyFormat(w, format)) return false;
    w->format = format;
    show(w);
    return true;
}

bool createContext(Window *w)
{
    if (!w->native->pixelFormat && !applyFormat(w, w->format)) return false;
    show(w);
    return win32::createContext(w);
}

void destroyWindow(Window *w)
{
    destroyNative(*w->native);
    delete w->native;
    w->native = nullptr;
    if (w->fullscreen) restoreDisplayMode();
    ClipCursor(nullptr);
}

void setWindowTitle(Window *w)
{
    SetWindowTextW(w->native->hwnd, toWide(w->title.c_str()).c_str());
}

void getWindowRect(Window *w, int &x, int &y, int &width, int &height)
{
    RECT outer;
    GetWindowRect(w->native->hwnd, &outer);
    x = outer.left;
    y = outer.top;
    width = outer.right - outer.left;
    height = outer.bottom - outer.top;
}

void getDrawableSize(Window *w, int &width, int &height)
{
    RECT client;
    GetClientRect(w->native->hwnd, &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
}

void setClientSize(Window *w, int width, int height)
{
    RECT outer = {0, 0, width, height};
    AdjustWindowRectEx(&outer, w->native->style, FALSE, 0);
    SetWindowPos(w->native->hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void clientToScreen(Window *w, int &x, int &y)
{
    POINT point = {x, y};
    ClientToScreen(w->native->hwnd, &point);
    x = point.x;
    y = point.y;
}

}  // namespace native
}  // namespace platform
