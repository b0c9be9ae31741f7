#pragma once

#include <cstdint>

// The whole window-system interface of the program. Only platform/ talks to
// the window system; everything above it sees these functions, plain records
// and an opaque window. Key codes are Windows virtual-key codes, the
// framework's own.
//
// Two backends sit behind it: the real one (init), Win32 and WGL on Windows
// and SDL's video elsewhere, and a headless one (initHeadless) for tests,
// where windows are plain records,
// events come only from pushEvent, and cursor, clipboard, message boxes and
// display modes are simulated and can be inspected.
namespace platform {

struct Window;

enum EventKind {
    EVENT_NONE,
    EVENT_CREATED,      // the window exists (sent during createWindow)
    EVENT_DESTROYED,    // the window is gone (sent during destroyWindow)
    EVENT_CLOSE,        // the user or closeWindow asks the window to close
    EVENT_POS_CHANGED,  // outer position x, y and size width, height; noSize for a pure move
    EVENT_SIZE,         // client size width, height in pixels
    EVENT_KEY_DOWN,     // key
    EVENT_KEY_UP,       // key; never dropped: a release for a window that has gone comes for the current one (or none)
    EVENT_SYSKEY_DOWN,  // key pressed while Alt is held, Alt itself or F10; altHeld
    EVENT_CHAR,         // ch: a Latin-1 character or a control character
    EVENT_MOUSE_MOVE,   // x, y in client coordinates; moves queued together come as one, and after
                        // a warp the position is its target moved by the real motion since
    EVENT_LBUTTON_DOWN,
    EVENT_LBUTTON_UP,
    EVENT_RBUTTON_DOWN,
    EVENT_RBUTTON_UP,
    EVENT_QUIT          // exitCode; taken only when no other event waits
};

struct Event {
    EventKind kind;
    Window *window;
    int x, y;           // POS_CHANGED: outer position; MOUSE_MOVE: client position
    int width, height;  // POS_CHANGED: outer size; SIZE: client size
    bool noSize;        // POS_CHANGED: the window moved but kept its size
    unsigned key;       // KEY_DOWN, KEY_UP, SYSKEY_DOWN: virtual-key code
    bool altHeld;       // SYSKEY_DOWN
    bool ctrlHeld;      // KEY_DOWN, KEY_UP, SYSKEY_DOWN: Ctrl was held when the key came
    unsigned ch;        // CHAR: 0..255
    int exitCode;       // QUIT
};

// The requested format of a window's default framebuffer.
struct WindowFormat {
    int redBits, greenBits, blueBits, alphaBits;
    int depthBits, stencilBits;
    int accumBits;  // all four channels together
    int samples;    // 0: no multisampling
};

// One display mode of the primary display.
struct DisplayMode {
    int width, height;
    int bitsPerPixel;  // storage bits, e.g. 32 for XRGB8888
    int refreshRate;   // Hz; 0 when unknown
};

// The window procedure. It receives the events sent synchronously during
// createWindow and destroyWindow; the caller hands it those taken by pollEvent.
typedef void (*EventHandler)(const Event &event);

// --- Lifetime ---------------------------------------------------------------

// Called first in main: gives argv as UTF-8, the program's path with '/'
// between names (Windows hands the program UTF-16), lets a program that
// opens no console of its own write to the console it was started from, and
// makes the requests to end from outside call requestEnd.
void initProcess(int &argc, char **&argv);
// Starts the window system; false (with the reason in lastError) when there is no
// display. A backend already running (a test's headless one) is kept.
bool init();
// Starts the headless test backend: no window system, simulated windows and devices.
bool initHeadless();
// Ends either backend; windows still open are destroyed without events.
void quit();
// True when init started the real backend and it is running.
bool hasDisplay();
// The reason of the last failure of init, createWindow or a GL call; "" when none.
const char *lastError();

// --- Events -----------------------------------------------------------------

// Installs the handler that receives events sent during createWindow and destroyWindow.
void setEventHandler(EventHandler handler);
// Takes the next waiting event without waiting; false when none waits.
bool pollEvent(Event &event);
// Queues an event behind those already waiting (tests inject events this way).
void pushEvent(const Event &event);
// Queues a close request for the window; it is dropped if the window goes first.
void postClose(Window *window);
// Makes pollEvent report EVENT_QUIT with exitCode once no other event waits.
void postQuit(int exitCode);
// Asks the program to end as a close of its window does (a recording is
// finished, the settings are saved): once a window is open, a pollEvent
// queues EVENT_CLOSE for it. It only sets a flag, so a signal handler (TERM,
// INT and HUP, installed by initProcess) or a console control handler may call it.
void requestEnd();

// --- Messages, cursor, keyboard, clipboard ------------------------------------

// Modal error box with caption and text; the text also goes to stderr, and
// only there when no display can show it (or, on Windows, when
// NO_MESSAGE_BOX is set, for tests that drive the program).
void showMessageBox(const char *caption, const char *text);
// Test hook: receives every message box in place of the real one; null restores it.
void setMessageBoxHook(void (*hook)(const char *caption, const char *text));
// Shows or hides the system cursor (callers must not repeat a value).
void showCursor(bool show);
// Moves the cursor to screen coordinates; exactly one EVENT_MOUSE_MOVE follows.
void warpCursor(int screenX, int screenY);
// Converts client coordinates of the window to screen coordinates.
void clientToScreen(Window *window, int &x, int &y);
// Whether Ctrl was held when the last key event taken by pollEvent came
// (not when it is taken, so a quick Ctrl+C still reads as one).
bool isCtrlDown();
// Replaces the clipboard's text with Latin-1 text, which the clipboard holds
// as UTF-8; false when the clipboard cannot take it.
bool setClipboardText(const char *text);
// The clipboard's text (UTF-8) as a malloc'd copy the caller frees; null when empty or unreadable.
char *getClipboardText();

// --- Clock ------------------------------------------------------------------

// A monotonic tick count and its ticks per second.
uint64_t ticks();
uint64_t tickFrequency();

// --- Display modes ----------------------------------------------------------

// The primary display's modes, by number from 0; false after the last one.
bool getDisplayMode(int index, DisplayMode &mode);
// Takes one of the enumerated modes for the next fullscreen window; false
// when the display does not offer it.
bool setFullscreenMode(const DisplayMode &mode);
// Returns to the desktop mode; fullscreen windows made afterwards use it.
bool restoreDisplayMode();
// Test hook: the headless backend enumerates these modes (copied), even none.
void setTestDisplayModes(const DisplayMode *modes, int count);

// --- Files ------------------------------------------------------------------

// Writes where the settings are kept into buffer: the settings file
// ($XDG_CONFIG_HOME/Tovek/settings, else $HOME/.config/Tovek/settings), or
// on Windows the registry key HKEY_CURRENT_USER\Software\Tovek; false when
// unknown or it does not fit.
bool getSettingsPath(char *buffer, unsigned size);
// Writes the per-user folder for files the program makes as it runs
// ($XDG_STATE_HOME/PROGRAM, else $HOME/.local/state/PROGRAM; on Windows
// %LOCALAPPDATA%/PROGRAM; PROGRAM being the name the program was started
// by) into buffer; false when none is known or it does not fit. The folder
// need not exist.
bool getStateFolder(char *buffer, unsigned size);
// The name the program was started by, without folder (and without ".exe").
const char *getProgramName();
// Makes every missing folder above the file at path; false (errno the
// reason) when one cannot be made.
bool makeParentFolders(const char *path);

// The absolute folder of the running executable (from /proc/self/exe, or
// GetModuleFileNameW), without a trailing separator; false when unknown or it does not fit.
bool getExecutableFolder(char *buffer, unsigned size);
// Makes folder the working directory; false when it cannot.
bool changeFolder(const char *folder);
// Whether anything (a file, a folder, a FIFO, a dangling link) has this name;
// nothing is opened, so probing never waits.
bool pathExists(const char *path);

// --- Settings store -----------------------------------------------------------

// The settings are named signed 32-bit values kept between runs at a
// location getSettingsPath names. On Linux that is a file of Name=value
// lines; on Windows a registry key under HKEY_CURRENT_USER whose values are
// REG_DWORDs, read, for a name it lacks, from the same key under
// HKEY_LOCAL_MACHINE (which a program without elevation cannot write).
struct StoredValue {
    const char *name;
    int32_t value;
};
// Every value at location, in the store's order, through take; false (errno
// the reason) when it cannot be read, ENOENT when nothing is there yet.
bool loadStoredSettings(const char *location, void (*take)(void *context, const StoredValue &value), void *context);
// Writes the values at location, each in place of the one of its name
// (compared without regard to case), keeping every other; false (errno the
// reason) when they cannot all be written. Missing folders or keys above it
// are made. What was there and cannot be read is never replaced.
bool saveStoredSettings(const char *location, const StoredValue *values, unsigned count);

// --- GL windows ---------------------------------------------------------------

// Makes a window with its outer rectangle (or the fullscreen mode) and title,
// with a plain double-buffered RGBA format, hidden until setWindowFormat or
// createContext settles the format; sends EVENT_CREATED and an
// EVENT_POS_CHANGED with its size to the handler before it returns. Null on failure.
Window *createWindow(int x, int y, int width, int height, bool fullscreen, const char *title);
// Gives the window the framebuffer format; the native window is made again
// when the format needs it. Only before createContext; false when no such format exists.
bool setWindowFormat(Window *window, const WindowFormat &format);
// Creates a compatibility-profile GL context for the window and makes it current.
bool createContext(Window *window);
// Makes the window's context current, or no context current when current is false.
bool makeCurrent(Window *window, bool current);
// Deletes the window's context (made not current first).
void destroyContext(Window *window);
// Presents the back buffer.
void swapBuffers(Window *window);
// Sets the swap interval of the current context (0 off, 1 vsync); false when refused.
bool setSwapInterval(int interval);
// The size of the window's GL drawable in pixels, the client size.
void getDrawableSize(Window *window, int &width, int &height);
// A GL or window-system entry point of the current context; null when absent.
void *getProcAddress(const char *name);
// The extension string of the window system under the context: WGL's on
// Windows, GLX's on X11, EGL's otherwise; "" when none.
const char *getWindowSystemExtensions(Window *window);
// The name of that window system's extension family: "WGL", "GLX", "EGL" or "".
const char *getWindowSystemName(Window *window);
// Replaces the window's title.
void setWindowTitle(Window *window, const char *title);
// The window's title (for tests).
const char *getWindowTitle(Window *window);
// The outer rectangle of the window in screen coordinates.
void getWindowRect(Window *window, int &x, int &y, int &width, int &height);
// Resizes the window so its client area becomes width by height; a size event follows.
void setClientSize(Window *window, int width, int height);
// Destroys the window (and its context); sends EVENT_DESTROYED to the handler first.
void destroyWindow(Window *window);

// --- Headless inspection (test backend) ---------------------------------------

// How often showCursor and warpCursor have been called since initHeadless.
int testCursorShowCalls();
int testCursorWarps();
// Whether the simulated cursor is shown.
bool testCursorShown();
// Where the last warp put the cursor, in screen coordinates.
void testCursorPosition(int &screenX, int &screenY);
// Sets the simulated Ctrl key state.
void setTestCtrlDown(bool down);

}  // namespace platform
