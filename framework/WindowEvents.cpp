#include "framework/WindowEvents.h"

#include "framework/Application.h"
#include "framework/KeyCodes.h"
#include "framework/Menu.h"
#include "framework/MenuSystem.h"

#include <cstdio>

namespace {

// Flips on every mouse-move during mouse look; the cursor goes back to the
// centre whenever it turns true, so each real motion is followed by exactly
// one re-centring move, which turns the camera by nothing.
bool recentrePending;

void clientSizeChanged(platform::Window *window, int width, int height)
{
    clientWidth = width;
    clientHeight = height;
    app->onSize(width, height);
    setWindowTitle(window);
}

void positionChanged(const platform::Event &e)
{
    // Neither a window closing for a switch nor a fullscreen window changes
    // the rectangle the next windowed window gets.
    if (!recreateWindow && !fullscreen) {
        windowedLeft = e.x;
        windowedRight = e.x + e.width;
        windowedTop = e.y;
        windowedBottom = e.y + e.height;
    }
    int oldX = centreX, oldY = centreY;
    centreX = e.x + e.width / 2;
    centreY = e.y + e.height / 2;
    // A fullscreen window may come out another size than asked (that of the
    // display's mode) after the cursor went to the centre asked for; mouse
    // look measures from the real centre.
    if (fullscreen && mouseCaptured && (centreX != oldX || centreY != oldY)) platform::warpCursor(centreX, centreY);
    if (e.noSize) return;
    int width, height;
    platform::getDrawableSize(e.window, width, height);
    clientSizeChanged(e.window, width, height);
}

void closeRequested(platform::Window *window)
{
    if (fullscreen) app->restoreDisplayMode();
    if (apiReady) {
        if (resourcesLoaded) app->unload();
        app->exitAPI();
    }
    platform::destroyWindow(window);
    if (app->hwnd == window) app->hwnd = nullptr;
}

void leftButtonDown()
{
    if (!mouseCaptured) {
        platform::warpCursor(centreX, centreY);
        app->showCursor(false);
        mouseCaptured = true;
    }
    app->setMouseButton(0, true);
}

}  // namespace

void handleWindowEvent(const platform::Event &e)
{
    switch (e.kind) {
    case platform::EVENT_CREATED: app->hwnd = e.window; break;
    case platform::EVENT_DESTROYED: platform::postQuit(0); break;
    case platform::EVENT_CLOSE: closeRequested(e.window); break;
    case platform::EVENT_POS_CHANGED: positionChanged(e); break;
    case platform::EVENT_SIZE: clientSizeChanged(e.window, e.width, e.height); break;
    case platform::EVENT_KEY_DOWN: app->onKeyDown(e.key); break;
    case platform::EVENT_KEY_UP: app->setKey(e.key, false); break;
    case platform::EVENT_CHAR: app->onChar(e.ch); break;
    case platform::EVENT_SYSKEY_DOWN:
        // Every other system key is swallowed, so Alt+F4 does not close.
        if (e.altHeld && e.key == KEY_ENTER) {
            app->toggleFullscreen();
            app->closeWindow();
        }
        break;
    case platform::EVENT_MOUSE_MOVE: mouseLook(e.window, e.x, e.y); break;
    case platform::EVENT_LBUTTON_DOWN: leftButtonDown(); break;
    case platform::EVENT_LBUTTON_UP: app->setMouseButton(0, false); break;
    case platform::EVENT_RBUTTON_DOWN: app->setMouseButton(1, true); break;
    case platform::EVENT_RBUTTON_UP: app->setMouseButton(1, false); break;
    case platform::EVENT_NONE:
    case platform::EVENT_QUIT: break;
    }
}

void mouseLook(platform::Window *window, int x, int y)
{
    if (!mouseCaptured) {
        app->onMouseMove(x, y);
        return;
    }
    platform::clientToScreen(window, x, y);
    float s = mouseSpeed * 0.0005f;
    float d = invertMouse ? 1.0f : -1.0f;
    app->rotateCamera(d * (centreY - y) * s, (centreX - x) * s);
    recentrePending = !recentrePending;
    if (recentrePending) platform::warpCursor(centreX, centreY);
}

void setWindowTitle(platform::Window *window)
{
    char title[32];
    snprintf(title, sizeof(title), "%dx%d", clientWidth, clientHeight);
    platform::setWindowTitle(window, title);
}

// The first rule that applies takes the key.
void Application::onKeyDown(unsigned key)
{
    if (waitingForKey) {
        // A binding being captured takes any key, Escape included.
        menus->current->assignKey(key);
        waitingForKey = false;
    } else if (key == static_cast<unsigned>(keyMenu)) {
        if (!consoleVisible) menuVisible = !menuVisible;
    } else if (key == static_cast<unsigned>(keyConsole)) {
        if (!menuVisible) consoleVisible = !consoleVisible;
    } else if (menuVisible) {
        onMenuKey(key);
    } else if (consoleVisible) {
        onConsoleKey(key);
    } else if (key == KEY_ESCAPE) {
        // In a window the first Escape releases the mouse; the next one closes.
        if (!fullscreen && mouseCaptured) {
            showCursor(true);
            mouseCaptured = false;
        } else {
            closeWindow();
        }
    } else if (key == static_cast<unsigned>(keyToggleFPS)) {
        showFPS = !showFPS;
    } else if (key == static_cast<unsigned>(keyScreenshot)) {
        takeScreenshot();
    } else if (key == static_cast<unsigned>(keyFrameGraph)) {
        frameGraphVisible = !frameGraphVisible;
    } else if (key == static_cast<unsigned>(keyLoupe)) {
        loupeVisible = !loupeVisible;
    } else if (!onBoundKey(key)) {
        setKey(key, true);
    }
}
