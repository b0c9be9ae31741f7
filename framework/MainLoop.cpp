#include "framework/Application.h"

#include "foundation/ErrorLog.h"
#include "framework/CommandLine.h"
#include "framework/Settings.h"
#include "framework/WindowEvents.h"
#include "framework/WindowPlacement.h"
#include "platform/Platform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Takes every waiting event; true when the quit event was among them.
bool handleEvents()
{
    platform::Event e;
    while (platform::pollEvent(e)) {
        if (e.kind == platform::EVENT_QUIT) return true;
        handleWindowEvent(e);
    }
    return false;
}

void showErrors()
{
    char *text = joinErrors();
    platform::showMessageBox("Error", text);
    free(text);
}

// The window options of the command line, kept like a change made in the
// menus (the settings file stores them). A --size larger than the screen
// is shrunk to it, with a line that says so, rather than turned into the
// default window size unseen.
void applyWindowOptions(const CommandLine &line)
{
    if (line.fullscreen) fullscreen = true;
    if (line.width <= 0) return;
    int width = line.width, height = line.height;
    int64_t screenWidth, screenHeight;
    largestDisplayMode(screenWidth, screenHeight);
    if (width > screenWidth || height > screenHeight) {
        if (width > screenWidth) width = static_cast<int>(screenWidth);
        if (height > screenHeight) height = static_cast<int>(screenHeight);
        fprintf(stderr, "--size %dx%d is larger than the screen (%dx%d): using %dx%d\n", line.width, line.height,
                static_cast<int>(screenWidth), static_cast<int>(screenHeight), width, height);
    }
    if (fullscreen) {
        fullscreenWidth = width;
        fullscreenHeight = height;
    } else {
        setWindowedSize(width, height);
    }
}

}  // namespace

int runApplication()
{
    return runApplication(CommandLine());
}

int runApplication(const CommandLine &line)
{
    if (!app) return 1;
    if (!platform::init()) {
        fprintf(stderr, "%s\n", platform::lastError());
        return 1;
    }
    platform::setEventHandler(handleWindowEvent);
    loadSettings();
    applyWindowOptions(line);
    tscFrequency = platform::tickFrequency();
    if (!app->init()) {
        platform::quit();
        return 1;
    }
    app->resetCamera();
    app->initDisplayModes();
    app->initGUI();
    uint64_t previous = platform::ticks();
    int exitCode = 0;

    // One pass per window; a switch between windowed and fullscreen closes
    // the window and makes the next one.
    do {
        recreateWindow = false;
        if (fullscreen && !app->setDisplayMode(fullscreenWidth, fullscreenHeight, refreshRate)) {
            platform::showMessageBox("Error", "Could not set display mode");
            fullscreen = false;
        }
        int left = 0, top = 0, width = fullscreenWidth, height = fullscreenHeight;
        if (!fullscreen) windowedRectangle(left, top, width, height);
        centreX = left + width / 2;
        centreY = top + height / 2;
        mouseCaptured = fullscreen;
        if (fullscreen) {
            app->showCursor(false);
            platform::warpCursor(centreX, centreY);
        }
        if (!platform::createWindow(left, top, width, height, fullscreen, "Title")) {
            platform::showMessageBox("Error", platform::lastError());
            exitCode = 1;
            break;
        }
        apiReady = app->initAPI();
        if (apiReady) resourcesLoaded = app->load();
        if (!apiReady || !resourcesLoaded) {
            showErrors();
            app->closeWindow();
            exitCode = 1;
        }
        while (!handleEvents()) {
            uint64_t now = platform::ticks();
            frameTime = static_cast<float>(static_cast<double>(static_cast<int64_t>(now - previous)) / tscFrequency);
            previous = now;
            app->controls();
            if (app->canDrawFrame()) {
                app->beginFrame();
                app->drawFrame();
                app->drawGUI();
                app->endFrame();
            } else {
                // Nothing to draw: a frame's time passes without spinning.
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
            }
        }
    } while (recreateWindow);

    app->exit();
    delete app;
    app = nullptr;
    saveSettings();
    clearErrors();
    platform::quit();
    return exitCode;
}
