#pragma once

#include "foundation/AtomicFile.h"
#include "foundation/Matrix.h"
#include "foundation/String.h"
#include "foundation/Vector.h"
#include "framework/Config.h"
#include "framework/ConsoleHistory.h"
#include "framework/FrameTimeHistory.h"
#include "framework/KeyHelp.h"
#include "text/BitmapFont.h"

#include <cstdint>
#include <cstdio>

class Renderer;
class MenuSystem;
class Menu;
class DisplayModeList;
class Image;
struct DemoFrame;
struct PixelFormat;
namespace platform {
struct Window;
}

// The application object: the framework drives it through these virtual
// operations in a fixed order (start-up, one pass per window, shutdown), and
// window events become calls on it. GLApplication fills in the graphics
// operations; the program's own class derives from that.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // Builds the standard menus; applications add their own root items first.
    virtual void initGUI();
    // Enter on a plain menu item; the base applies a display-mode entry.
    virtual bool onMenuItemPress();
    // Once at start-up, before any window; false aborts.
    virtual bool init();
    // Once after the last window is gone.
    virtual bool exit();
    // After each window creation: the graphics context and renderer.
    virtual bool initAPI() = 0;
    // Lets the application change the requested framebuffer format.
    virtual void selectPixelFormat(PixelFormat &pixelFormat);
    // At window close, when initAPI succeeded.
    virtual bool exitAPI() = 0;
    // After each successful initAPI: the application's resources.
    virtual bool load();
    // At window close, before exitAPI, when load succeeded.
    virtual bool unload();
    // Whether a frame can be drawn now; while it cannot, the loop runs the
    // controls but draws and presents nothing. The base: always.
    virtual bool canDrawFrame() const;
    virtual void beginFrame() = 0;
    virtual bool drawFrame() = 0;
    // Presents the frame.
    virtual void endFrame() = 0;
    // Every client-area resize; may come before initAPI of a new window.
    virtual void onSize(int width, int height) = 0;
    virtual void resetCamera();
    // Every frame, first: demo playback or key-driven movement, then recording.
    virtual void controls();
    virtual void setCameraPosition(const vec3 &pos);
    virtual void rotateCamera(float dx, float dy);
    virtual void setKey(unsigned key, bool pressed);
    // button 0 is the left one, any other value the right one.
    virtual void setMouseButton(int button, bool pressed);
    // Runs consoleLine as a command; the answer goes into response.
    virtual bool processCommand(String &response);
    // Lines "help" adds after the framework's commands for the
    // application's own, without a final line break; empty, the default, adds none.
    virtual const char *commandsHelp() const;
    // What "help" answers: the framework's commands, then the application's.
    String consoleHelp() const;
    // A key press that no framework binding took; true when one of the
    // application's own bindings took it (it then stays out of the key table).
    virtual bool onBoundKey(unsigned key);
    // The cursor moved to x, y (client pixels from the top left) while mouse
    // look is off; the default does nothing.
    virtual void onMouseMove(int x, int y);
    // Text at x, y (fractions of the client area from the top left).
    virtual void drawText(const char *str, float x, float y, float charWidth, float charHeight,
                          float r, float g, float b) = 0;
    // Line segments between pairs of points (fractions of the client area
    // from the top left), one pixel wide, drawn over the frame.
    virtual void drawLines(const float *xy, unsigned pointCount, float r, float g, float b) = 0;
    // The overlay: frame rate, legend, frame-time graph, menu, console.
    virtual void drawGUI();
    // The legend's first lines, the state the user chose (e.g. the drawing
    // mode) and what it costs, one per line of text; empty, the default,
    // shows no legend.
    virtual String describeState() const;
    // The height of a bar across the top of the frame (a fraction of the
    // client height) that the counter, the legend and the graph keep to,
    // off the views the application draws below it; 0, the default, lets
    // them stand over the frame. In the bar the legend is describeState alone.
    virtual float overlayBar() const;
    // Whether "--name" is one of the application's own command-line options.
    virtual bool hasOption(const char *name) const;
    // Every key the program answers, for the legend and --help: the
    // framework's; applications add their own after them.
    virtual void listKeys(Array<KeyHelp> &keys) const;
    // A command-line option the application adds ("--name", with the word
    // after it or after '=', null when none); false when it is not one of
    // its options or the value is not one it takes.
    virtual bool setOption(const char *name, const char *value);
    // Usage lines of those options, each ending in a line break.
    virtual const char *optionsUsage() const;
    // Where the program's data is when the working directory does not hold
    // it; folder null: the working directory is used as it is.
    struct DataLocation {
        const char *folder;  // below the build tree's data/ and the installed share/<package>/
        const char *const *files;  // files by which a folder is recognised as it (any one), null-ended
        const char *package; // the program's folder under share/ when installed
    };
    virtual DataLocation dataLocation() const;
    // Reads the last finished frame, top row first.
    virtual bool snapshot(Image &image) = 0;

    // Shows or hides the cursor, never repeating the current state.
    void showCursor(bool show);
    // Queues a close request for the window.
    void closeWindow();
    // Flips the fullscreen setting for the next window (callers then close this one).
    void toggleFullscreen();
    void initDisplayModes();
    bool setDisplayMode(int width, int height, int refreshRate);
    bool restoreDisplayMode();
    // Routes a key press to key capture, menu, console, commands or the key table.
    void onKeyDown(unsigned key);
    // A typed character for the console.
    void onChar(unsigned ch);
    // Menu navigation, for onKeyDown while the menu is shown.
    void onMenuKey(unsigned key);
    // Console editing, for onKeyDown while the console is shown.
    void onConsoleKey(unsigned key);
    void takeScreenshot();
    // Adds text to the console history, one history line per line of text.
    void printToConsole(const String &text);
    // A file the program runs on without (a missing or damaged asset), in
    // one line on stderr and in the console history: 'Couldn't load "FILE"
    // (REASON): CONSEQUENCE', the reason the system's or damaged (what is
    // wrong with a file that opens).
    void reportUnusableFile(const char *fileName, const char *damaged, const char *consequence);
    // "demorec": records into the file the name stands for (DemoPaths.h),
    // put in place whole by stopDemoRecording; response is the console's answer.
    bool startDemoRecording(const char *name, String &response);
    // False, the recording lost and any earlier file kept, when it cannot be put in place.
    bool stopDemoRecording(String &response);
    // Reads a camera path; false with the reason in words in problem (the
    // system's, or what is wrong with the file, e.g. the record holding a NaN).
    bool loadDemo(const char *name, String &problem);
    // "demoplay": plays the camera path the name stands for, with a new frame-time log.
    bool startDemoPlayback(const char *name, String &response);
    // Ends the playback and puts its log in place; false when the log is lost.
    bool stopDemoPlayback(String &response);
    // Appends the camera state to the recording when it changed; a failed
    // write ends the recording and says so in the console.
    void recordDemoFrame();
    // The playback step of controls: the next recorded camera state, looping.
    void playDemoFrame();
    // Loads the glyph table and its texture through renderer.
    bool loadFont(const char *fontFile, const char *textureFile);
    // Selects and applies the overlay's render state: the font texture,
    // alpha blending, no depth test, colour writes only.
    void applyOverlayState();

    Renderer *renderer;
    float speed;
    vec3 position;
    float wx, wy, wz;
    mat4 modelview;
    mat4 projection;
    BitmapFont font;  // all 256 glyphs zero until loadFont
    int32_t fontTexture;
    MenuSystem *menus;
    Menu *configureMenu, *displayModeMenu, *controlsMenu;
    String consoleLine;
    uint32_t consoleCursor;
    ConsoleHistory consoleHistory;
    ConsoleHistory commandHistory;            // the lines entered, oldest first, for Up and Down
    ConsoleHistoryNode *recalledCommand;      // the entered line Up or Down last showed; null: none
    bool keys[65536];
    bool leftButton, rightButton;
    bool cursorVisible;
    platform::Window *hwnd;
    DisplayModeList *displayModes;
    bool demoRecording, demoPlaying;
    String demoName;  // the file being recorded or played, as the user named it
    String demoPath;  // the same file, where it is
    AtomicFile demoFile;  // the recording, or the log of the playback
    DemoFrame *demoFrames;
    uint32_t demoFrameCount, demoFramePos;
    // Shown for this run only (never stored): the frame-time graph and the
    // enlargement of the screen's centre.
    bool frameGraphVisible;
    bool loupeVisible;
    FrameTimeHistory frameTimes;
};

// The one application object, made before main runs by the program itself.
extern Application *app;

extern float frameTime;          // seconds between the starts of the last two frames
extern uint64_t tscFrequency;    // clock ticks per second
extern int clientWidth, clientHeight;
extern int centreX, centreY;     // screen coordinates of the window's centre
extern bool recreateWindow;      // the window closes to be made again
extern bool apiReady;            // initAPI succeeded for the current window
extern bool resourcesLoaded;     // load succeeded for the current window
extern bool mouseCaptured;       // mouse look is on
extern bool menuVisible, consoleVisible, waitingForKey;

// Runs the whole program: start-up, the window loop and shutdown; returns the exit code.
int runApplication();
