#include "platform/win32/Win32Window.h"

#include <bitset>

namespace platform {
namespace win32 {

static std::bitset<256> held;

static Event make(EventKind kind, Window *window, unsigned key)
{
    Event e = {};
    e.kind = kind;
    e.window = window;
    e.key = key;
    // The state as of this message, not as the keyboard is now.
    e.ctrlHeld = GetKeyState(VK_CONTROL) < 0;
    return e;
}

void resetInput()
{
    held.reset();
}

void keyDown(Window *w, unsigned key, LPARAM flags)
{
    // Bit 29 is Alt held; Alt itself and F10 are system keys too (AltGr
    // comes as Ctrl and Alt in a plain key message).
    const bool alt = (flags & (1 << 29)) != 0;
    Event e = make(alt || key == VK_MENU || key == VK_F10 ? EVENT_SYSKEY_DOWN : EVENT_KEY_DOWN, w, key);
    e.altHeld = alt;
    if (key < held.size()) held[key] = true;
    pushEvent(e);
}

void keyUp(Window *w, unsigned key)
{
    if (key < held.size()) held[key] = false;
    pushEvent(make(EVENT_KEY_UP, w, key));
}

// Latin-1 characters and the control characters of Enter, Backspace, Tab
// and Escape; Ctrl with a letter makes no text.
void character(Window *w, unsigned ch)
{
    const bool control = ch == 8 || ch == 9 || ch == 13 || ch == 27;
    if (!control && (ch < 32 || ch == 127 || ch > 255)) return;
    Event e = {};
    e.kind = EVENT_CHAR;
    e.window = w;
    e.ch = ch;
    pushEvent(e);
}

void releaseKeys(Window *w)
{
    for (unsigned key = 0; key < held.size(); key++) {
        if (held[key]) keyUp(w, key);
    }
}

}  // namespace win32
}  // namespace platform
