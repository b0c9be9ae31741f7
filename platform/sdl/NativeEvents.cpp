#include "platform/sdl/SdlWindow.h"

namespace platform {

static Event make(EventKind kind, Window *window)
{
    Event e = {};
    e.kind = kind;
    e.window = window;
    return e;
}

static void windowEvent(Window *w, const SDL_WindowEvent &we)
{
    switch (we.event) {
    case SDL_WINDOWEVENT_CLOSE:
        pushEvent(make(EVENT_CLOSE, w));
        break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        Event e = make(EVENT_POS_CHANGED, w);
        getWindowRect(w, e.x, e.y, e.width, e.height);
        e.noSize = we.event == SDL_WINDOWEVENT_MOVED;
        pushEvent(e);
        break;
    }
    default:
        break;
    }
}

// The control characters that Windows also sends as characters for these keys.
static unsigned controlCharacter(unsigned key)
{
    return key == 13 || key == 8 || key == 9 || key == 27 ? key : 0;
}

static void keyEvent(Window *w, const SDL_KeyboardEvent &ke)
{
    unsigned key = virtualKey(ke.keysym.sym, ke.keysym.scancode);
    bool ctrl = (ke.keysym.mod & KMOD_CTRL) != 0;
    state().leftAltDown = (ke.keysym.mod & KMOD_LALT) != 0;
    if (ke.type == SDL_KEYUP) {
        Event e = make(EVENT_KEY_UP, w);
        e.key = key;
        e.ctrlHeld = ctrl;
        pushEvent(e);
        return;
    }
    bool alt = (ke.keysym.mod & KMOD_ALT) != 0;
    Event e = make(alt || key == 18 || key == 121 ? EVENT_SYSKEY_DOWN : EVENT_KEY_DOWN, w);
    e.key = key;
    e.altHeld = alt;
    e.ctrlHeld = ctrl;
    pushEvent(e);
    if (e.kind == EVENT_KEY_DOWN && controlCharacter(key)) {
        Event c = make(EVENT_CHAR, w);
        c.ch = controlCharacter(key);
        pushEvent(c);
    }
}

// UTF-8 text becomes one character event per code point 32..255 (Latin-1);
// other code points are dropped.
static void textEvent(Window *w, const char *text)
{
    // Left Alt makes system keys, not text; AltGr (right Alt) still types.
    // The key events before this text say whether Alt was held: SDL's own
    // state may be that of keys released since, as in a quick Alt+S.
    if (state().leftAltDown) return;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    while (*p) {
        unsigned cp;
        int extra;
        if (*p < 0x80) { cp = *p; extra = 0; }
        else if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
        else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
        else if ((*p & 0xF8) == 0xF0) { cp = *p & 0x07; extra = 3; }
        else { p++; continue; }
        p++;
        bool valid = true;
        for (int i = 0; i < extra; i++) {
            if ((*p & 0xC0) != 0x80) { valid = false; break; }
            cp = (cp << 6) | (*p++ & 0x3F);
        }
        if (valid && cp >= 32 && cp <= 255) {
            Event e = make(EVENT_CHAR, w);
            e.ch = cp;
            pushEvent(e);
        }
    }
}

static void motionEvent(Window *w, int x, int y)
{
    State &s = state();
    const bool first = !s.pointerKnown || s.pointerWindow != w->native->id;
    if (first) {
        s.pointerKnown = true;
        s.pointerWindow = w->native->id;
        s.pointerX = s.reportedX = x;
        s.pointerY = s.reportedY = y;
    }
    const int dx = x - s.pointerX, dy = y - s.pointerY;
    s.pointerX = x;
    s.pointerY = y;
    if (s.warpEchoPending && x == s.warpEchoX && y == s.warpEchoY) {
        s.warpEchoPending = false;
        return;
    }
    // Mouse look would take a motion that moves nothing for the warp's own.
    if (!first && dx == 0 && dy == 0) return;
    s.reportedX += dx;
    s.reportedY += dy;
    pushMotion(w, s.reportedX, s.reportedY);
}

static void buttonEvent(Window *w, const SDL_MouseButtonEvent &be)
{
    bool down = be.type == SDL_MOUSEBUTTONDOWN;
    if (be.button == SDL_BUTTON_LEFT) pushEvent(make(down ? EVENT_LBUTTON_DOWN : EVENT_LBUTTON_UP, w));
    else if (be.button == SDL_BUTTON_RIGHT) pushEvent(make(down ? EVENT_RBUTTON_DOWN : EVENT_RBUTTON_UP, w));
}

// SDL's id of the window an event belongs to; 0 for events of no window.
static uint32_t windowId(const SDL_Event &ev)
{
    switch (ev.type) {
    case SDL_WINDOWEVENT: return ev.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return ev.key.windowID;
    case SDL_TEXTINPUT: return ev.text.windowID;
    case SDL_MOUSEMOTION: return ev.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return ev.button.windowID;
    default: return 0;
    }
}

namespace native {

void warpCursor(Window *w, int x, int y)
{
    if (!w) {
        SDL_WarpMouseGlobal(x, y);
        return;
    }
    State &s = state();
    SDL_WarpMouseInWindow(w->native->window, x, y);
    if (!s.pointerKnown || s.pointerWindow != w->native->id) {
        s.pointerKnown = true;
        s.pointerWindow = w->native->id;
        s.pointerX = x;
        s.pointerY = y;
    }
    // A pointer already on the target makes no motion to drop.
    s.warpEchoPending = s.pointerX != x || s.pointerY != y;
    s.warpEchoX = x;
    s.warpEchoY = y;
    s.reportedX = x;
    s.reportedY = y;
}

void pumpEvents()
{
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        Window *w = currentWindow();
        // A release belongs to the keyboard, not to a window: SDL releases
        // the keys held on a window that goes, and the application's key
        // table must hear of it even when the next window is already there.
        if (ev.type == SDL_KEYUP) {
            keyEvent(w, ev.key);
            continue;
        }
        // Otherwise only the current window's events count; SDL's quit
        // follows a window close, which is handled already.
        if (!w || !w->native || windowId(ev) != w->native->id) continue;
        switch (ev.type) {
        case SDL_WINDOWEVENT: windowEvent(w, ev.window); break;
        case SDL_KEYDOWN: keyEvent(w, ev.key); break;
        case SDL_TEXTINPUT: textEvent(w, ev.text.text); break;
        case SDL_MOUSEMOTION: motionEvent(w, ev.motion.x, ev.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: buttonEvent(w, ev.button); break;
        default: break;
        }
    }
}

}  // namespace native
}  // namespace platform
