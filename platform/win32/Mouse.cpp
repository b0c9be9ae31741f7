#include "platform/win32/Win32Window.h"

namespace platform {

namespace win32 {

static uint32_t idOf(const Window *w)
{
    return HandleToULong(w->native->hwnd);
}

void registerRawInput(HWND hwnd)
{
    RAWINPUTDEVICE mouse = {};
    mouse.usUsagePage = 0x01;  // generic desktop controls
    mouse.usUsage = 0x02;      // mouse
    mouse.hwndTarget = hwnd;
    RegisterRawInputDevices(&mouse, 1, sizeof(mouse));
}

// While the cursor shows, moves are where it is.
void cursorMoved(Window *w, int x, int y)
{
    State &s = state();
    if (!s.cursorShown) return;
    const bool same = s.pointerKnown && s.pointerWindow == idOf(w) && x == s.reportedX && y == s.reportedY;
    s.pointerKnown = true;
    s.pointerWindow = idOf(w);
    s.reportedX = x;
    s.reportedY = y;
    if (!same) pushMotion(w, x, y);
}

// While it is hidden (mouse look) they are the mouse's own motion: the
// cursor's moves stop at the clip and are accelerated, so they would turn by
// the wrong amount. The position handed on is the last warp's target moved
// by the motion since.
void rawInput(Window *w, HRAWINPUT input)
{
    if (state().cursorShown) return;
    RAWINPUT raw;
    UINT size = sizeof(raw);
    if (GetRawInputData(input, RID_INPUT, &raw, &size, sizeof(RAWINPUTHEADER)) == static_cast<UINT>(-1) ||
        raw.header.dwType != RIM_TYPEMOUSE)
        return;
    const RAWMOUSE &mouse = raw.data.mouse;
    State &s = state();
    const bool first = !s.pointerKnown || s.pointerWindow != idOf(w);
    if (first) {
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(w->native->hwnd, &cursor);
        s.pointerKnown = true;
        s.pointerWindow = idOf(w);
        s.reportedX = cursor.x;
        s.reportedY = cursor.y;
    }
    int dx = mouse.lLastX, dy = mouse.lLastY;
    if (mouse.usFlags & MOUSE_MOVE_ABSOLUTE) {
        // Tablets and remote sessions report where the pointer is, from 0
        // to 65535 across the screen.
        const bool virtualDesktop = (mouse.usFlags & MOUSE_VIRTUAL_DESKTOP) != 0;
        const int left = virtualDesktop ? GetSystemMetrics(SM_XVIRTUALSCREEN) : 0;
        const int top = virtualDesktop ? GetSystemMetrics(SM_YVIRTUALSCREEN) : 0;
        const int width = GetSystemMetrics(virtualDesktop ? SM_CXVIRTUALSCREEN : SM_CXSCREEN);
        const int height = GetSystemMetrics(virtualDesktop ? SM_CYVIRTUALSCREEN : SM_CYSCREEN);
        const int x = left + MulDiv(mouse.lLastX, width - 1, 65535);
        const int y = top + MulDiv(mouse.lLastY, height - 1, 65535);
        dx = s.absoluteKnown ? x - s.pointerX : 0;
        dy = s.absoluteKnown ? y - s.pointerY : 0;
        s.absoluteKnown = true;
        s.pointerX = x;
        s.pointerY = y;
    }
    if (!first && dx == 0 && dy == 0) return;
    s.reportedX += dx;
    s.reportedY += dy;
    pushMotion(w, s.reportedX, s.reportedY);
}

void clipCursor(Window *w)
{
    if (state().cursorShown || !w || !w->native || GetForegroundWindow() != w->native->hwnd) {
        ClipCursor(nullptr);
        return;
    }
    RECT client;
    GetClientRect(w->native->hwnd, &client);
    MapWindowPoints(w->native->hwnd, nullptr, reinterpret_cast<POINT *>(&client), 2);
    ClipCursor(&client);
}

}  // namespace win32

namespace native {

void showCursor(bool show)
{
    ShowCursor(show ? TRUE : FALSE);
    win32::clipCursor(currentWindow());
}

// Moving the cursor makes no raw motion, so there is no echo to drop.
void warpCursor(Window *w, int x, int y)
{
    if (!w) {
        SetCursorPos(x, y);
        return;
    }
    POINT target = {x, y};
    ClientToScreen(w->native->hwnd, &target);
    SetCursorPos(target.x, target.y);
    State &s = state();
    s.pointerKnown = true;
    s.pointerWindow = win32::idOf(w);
    s.reportedX = x;
    s.reportedY = y;
}

}  // namespace native
}  // namespace platform
