#pragma once

#include "platform/Native.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

// The Win32 backend's record of a window and what its files share.
namespace platform {

struct NativeWindow {
    HWND hwnd;
    HDC dc;           // the window's own device context (CS_OWNDC)
    int pixelFormat;  // 0 until set; Windows lets a window take only one
    DWORD style;
};

namespace win32 {

// GetLastError's text, for setError.
std::string systemError();

// The class of every window the backend makes, with the program's icon.
extern const wchar_t windowClass[];
LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The window of ours that hwnd is, or null (the throw-away window, or one
// that is being replaced).
Window *windowOf(HWND hwnd);

// The WGL entry points past GL 1.1, reached through a throw-away context.
bool initWgl();
void quitWgl();
// The pixel format of dc with at least the format's bits and samples; 0 when none.
int choosePixelFormat(HDC dc, const WindowFormat &format);
// A compatibility-profile context for w's window, made current (w->context).
bool createContext(Window *w);

// Keys: the key messages as events; the keys held are released when the
// window loses the keyboard, as they are on other window systems.
void resetInput();
void keyDown(Window *w, unsigned key, LPARAM flags);
void keyUp(Window *w, unsigned key);
void character(Window *w, unsigned ch);
void releaseKeys(Window *w);

// The mouse: the cursor's moves while it shows, the mouse's raw motion while
// it is hidden, and the cursor clipped to the window then.
void cursorMoved(Window *w, int x, int y);
void registerRawInput(HWND hwnd);
void rawInput(Window *w, HRAWINPUT input);
void clipCursor(Window *w);

// The size of a fullscreen window about to be made: that of the mode
// setFullscreenMode chose, which the display is switched to, or the desktop's.
void fullscreenSize(int &width, int &height);

}  // namespace win32
}  // namespace platform
