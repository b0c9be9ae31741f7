#include "platform/win32/Win32Window.h"

#include <windowsx.h>

namespace platform {

namespace win32 {

Window *windowOf(HWND hwnd)
{
    return reinterpret_cast<Window *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

static void push(EventKind kind, Window *w)
{
    Event e = {};
    e.kind = kind;
    e.window = w;
    pushEvent(e);
}

// One event for a move or a resize, with the outer rectangle; a minimised
// window has none worth telling.
static void positionChanged(Window *w, const WINDOWPOS &position)
{
    clipCursor(w);
    if ((position.flags & SWP_NOMOVE) && (position.flags & SWP_NOSIZE)) return;
    if (IsIconic(w->native->hwnd)) return;
    Event e = {};
    e.kind = EVENT_POS_CHANGED;
    e.window = w;
    getWindowRect(w, e.x, e.y, e.width, e.height);
    e.noSize = (position.flags & SWP_NOSIZE) != 0;
    pushEvent(e);
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window *w = windowOf(hwnd);
    if (!w) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CLOSE:
        push(EVENT_CLOSE, w);
        return 0;
    case WM_WINDOWPOSCHANGED:
        // Handled here, so no WM_SIZE or WM_MOVE follows.
        positionChanged(w, *reinterpret_cast<const WINDOWPOS *>(lParam));
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        keyDown(w, static_cast<unsigned>(wParam), lParam);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        keyUp(w, static_cast<unsigned>(wParam));
        return 0;
    case WM_CHAR:
        character(w, static_cast<unsigned>(wParam));
        return 0;
    case WM_SYSCHAR:
        // Alt with a key makes no text, and no beep for a missing menu.
        return 0;
    case WM_SYSCOMMAND:
        // The window has no menu for Alt or F10 to open.
        if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
        break;
    case WM_MOUSEMOVE:
        cursorMoved(w, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_INPUT:
        rawInput(w, reinterpret_cast<HRAWINPUT>(lParam));
        break;
    case WM_LBUTTONDOWN:
        push(EVENT_LBUTTON_DOWN, w);
        return 0;
    case WM_LBUTTONUP:
        push(EVENT_LBUTTON_UP, w);
        return 0;
    case WM_RBUTTONDOWN:
        push(EVENT_RBUTTON_DOWN, w);
        return 0;
    case WM_RBUTTONUP:
        push(EVENT_RBUTTON_UP, w);
        return 0;
    case WM_ACTIVATE:
        clipCursor(w);
        break;
    case WM_KILLFOCUS:
        releaseKeys(w);
        break;
    case WM_ERASEBKGND:
        // GL draws every pixel; an erase would flash.
        return 1;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace win32

namespace native {

void pumpEvents()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace native
}  // namespace platform
