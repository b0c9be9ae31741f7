#include "framework/Config.h"

#include "foundation/FileData.h"
#include "framework/Application.h"
#include "framework/Settings.h"
#include "platform/Platform.h"

#include <cerrno>
#include <cstdio>

int mouseSpeed = 5;
bool invertMouse = true;
bool showFPS = true;
int windowedLeft = 0;
int windowedRight = 800;
int windowedTop = 0;
int windowedBottom = 600;
bool fullscreen = false;
int fullscreenWidth = 1024;
int fullscreenHeight = 768;
int refreshRate = 85;

// The default bindings (Windows virtual-key codes), in force from the start
// and again at every loadSettings.
namespace {
constexpr int DEFAULT_FORWARD = 38;       // Up Arrow
constexpr int DEFAULT_BACKWARD = 40;      // Down Arrow
constexpr int DEFAULT_LEFT = 37;          // Left Arrow
constexpr int DEFAULT_RIGHT = 39;         // Right Arrow
constexpr int DEFAULT_UP = 17;            // Ctrl
constexpr int DEFAULT_DOWN = 16;          // Shift
constexpr int DEFAULT_RESET_CAMERA = 13;  // Enter
constexpr int DEFAULT_TOGGLE_FPS = 32;    // Space
constexpr int DEFAULT_MENU = 112;         // F1
constexpr int DEFAULT_CONSOLE = 9;        // Tab
constexpr int DEFAULT_SCREENSHOT = 120;   // F9
constexpr int DEFAULT_FRAME_GRAPH = 71;   // G
constexpr int DEFAULT_LOUPE = 90;         // Z
}  // namespace

int keyForward = DEFAULT_FORWARD;
int keyBackward = DEFAULT_BACKWARD;
int keyLeft = DEFAULT_LEFT;
int keyRight = DEFAULT_RIGHT;
int keyUp = DEFAULT_UP;
int keyDown = DEFAULT_DOWN;
int keyResetCamera = DEFAULT_RESET_CAMERA;
int keyToggleFPS = DEFAULT_TOGGLE_FPS;
int keyMenu = DEFAULT_MENU;
int keyConsole = DEFAULT_CONSOLE;
int keyScreenshot = DEFAULT_SCREENSHOT;
int keyFrameGraph = DEFAULT_FRAME_GRAPH;
int keyLoupe = DEFAULT_LOUPE;

static void defaultKeyBindings()
{
    keyForward = DEFAULT_FORWARD;
    keyBackward = DEFAULT_BACKWARD;
    keyLeft = DEFAULT_LEFT;
    keyRight = DEFAULT_RIGHT;
    keyUp = DEFAULT_UP;
    keyDown = DEFAULT_DOWN;
    keyResetCamera = DEFAULT_RESET_CAMERA;
    keyToggleFPS = DEFAULT_TOGGLE_FPS;
    keyMenu = DEFAULT_MENU;
    keyConsole = DEFAULT_CONSOLE;
    keyScreenshot = DEFAULT_SCREENSHOT;
    keyFrameGraph = DEFAULT_FRAME_GRAPH;
    keyLoupe = DEFAULT_LOUPE;
}

void loadSettings()
{
    char path[4096];
    // Missing or unreadable settings leave every value at its default.
    if (platform::getSettingsPath(path, sizeof(path))) settings.load(path);
    menuVisible = false;
    consoleVisible = false;
    mouseSpeed = settings.getInt("MouseSpeed", 5);
    invertMouse = settings.getBool("InvertMouse", true);
    showFPS = settings.getBool("ShowFPS", true);
    windowedLeft = settings.getInt("WindowedLeft", 0);
    windowedRight = settings.getInt("WindowedRight", 800);
    windowedTop = settings.getInt("WindowedTop", 0);
    windowedBottom = settings.getInt("WindowedBottom", 600);
    fullscreen = settings.getBool("Fullscreen", false);
    fullscreenWidth = settings.getInt("Width", 1024);
    fullscreenHeight = settings.getInt("Height", 768);
    refreshRate = settings.getInt("RefreshRate", 85);
    defaultKeyBindings();
}

void saveSettings()
{
    settings.setInt("MouseSpeed", mouseSpeed);
    settings.setBool("InvertMouse", invertMouse);
    settings.setBool("ShowFPS", showFPS);
    settings.setInt("WindowedLeft", windowedLeft);
    settings.setInt("WindowedRight", windowedRight);
    settings.setInt("WindowedTop", windowedTop);
    settings.setInt("WindowedBottom", windowedBottom);
    settings.setBool("Fullscreen", fullscreen);
    settings.setInt("Width", fullscreenWidth);
    settings.setInt("Height", fullscreenHeight);
    settings.setInt("RefreshRate", refreshRate);
    char path[4096];
    // A file that was there at start but could not be read is kept as it is,
    // and that is said too: the changes of this run are lost.
    if (platform::getSettingsPath(path, sizeof(path)) && !settings.save(path))
        fprintf(stderr, "%s: settings not saved to %s: %s\n", platform::getProgramName(), path,
                describeFileError(errno));
}
