/*
 * Defines the framework's shared window and input flags and the base behaviour of Application. The
 * start-up, loading and shutdown hooks succeed without doing anything, so a derived class
 * overrides just what it needs. The small setters keep camera, key, button and cursor state in
 * members. The constructor allocates the menu system alone, and the destructor ends a running
 * recording or playback before it frees what the object owns.
 */
#include "framework/Application.h"

#include "foundation/Latin1Text.h"
#include "framework/DisplayModeList.h"
#include "framework/MenuSystem.h"
#include "platform/Platform.h"

#include <cstdlib>
#include <cstring>

// These have static storage and start as zero or false before any constructor runs, so no window
// counts as ready and no overlay as shown.
float frameTime;
uint64_t tscFrequency;
int clientWidth, clientHeight;
int centreX, centreY;
bool recreateWindow;
bool apiReady;
bool resourcesLoaded;
bool mouseCaptured;
bool menuVisible, consoleVisible, waitingForKey;

static const mat4 identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

// The three Menu pointers stay null until initGUI builds them; -1 is the same "no texture" value
// that loadFont sets.
Application::Application()
    : renderer(nullptr),
      speed(1024),
      position{0, 0, 0},
      wx(0),
      wy(0),
      wz(0),
      modelview(identity),
      projection(identity),
      fontTexture(-1),
      menus(new MenuSystem),
      configureMenu(nullptr),
      displayModeMenu(nullptr),
      controlsMenu(nullptr),
      consoleCursor(0),
      consoleHistory{0, nullptr, nullptr},
      commandHistory{0, nullptr, nullptr},
      recalledCommand(nullptr),
      leftButton(false),
      rightButton(false),
      cursorVisible(true),
      hwnd(nullptr),
      displayModes(nullptr),
      demoRecording(false),
      demoPlaying(false),
      demoFrames(nullptr),
      demoFrameCount(0),
      demoFramePos(0),
      frameGraphVisible(false),
      loupeVisible(false)
{
    memset(keys, 0, sizeof(keys));
}

Application::~Application()
{
    // What was recorded or logged so far is kept; only a failure is told,
    // in the terminal's UTF-8 rather than the console's Latin-1.
    String response;
    if (demoRecording && !stopDemoRecording(response)) fprintf(stderr, "%s\n", latin1ToUtf8(response.getString()).c_str());
    if (demoPlaying && !stopDemoPlayback(response)) fprintf(stderr, "%s\n", latin1ToUtf8(response.getString()).c_str());
    // Released with free, so the frames must come from malloc; null, when no path was ever loaded,
    // is fine.
    free(demoFrames);
    delete menus;
    delete displayModes;
    clearHistory(consoleHistory);
    clearHistory(commandHistory);
}

bool Application::init()
{
    return true;
}

bool Application::exit()
{
    return true;
}

void Application::selectPixelFormat(PixelFormat &)
{
}

bool Application::load()
{
    return true;
}

bool Application::unload()
{
    return true;
}

void Application::resetCamera()
{
    position = vec3{0, 0, 0};
    wx = wy = wz = 0;
}

bool Application::onBoundKey(unsigned)
{
    return false;
}

void Application::onMouseMove(int, int)
{
}

bool Application::canDrawFrame() const
{
    return true;
}

void Application::setCameraPosition(const vec3 &pos)
{
    position = pos;
}

void Application::rotateCamera(float dx, float dy)
{
    wx += dx;
    wy += dy;
}

void Application::setKey(unsigned key, bool pressed)
{
    // The mask keeps the index inside the 65536 entries: 0x10041 lands on entry 0x41.
    keys[key & 0xFFFF] = pressed;
}

void Application::setMouseButton(int button, bool pressed)
{
    if (button == 0) leftButton = pressed;
    else rightButton = pressed;
}

void Application::showCursor(bool show)
{
    // cursorVisible starts true, so a first showCursor(true) never reaches the platform.
    if (show != cursorVisible) platform::showCursor(show);
    cursorVisible = show;
}

void Application::closeWindow()
{
    // Without a window there is nothing to close (as a post to no window).
    if (hwnd) platform::postClose(hwnd);
}
