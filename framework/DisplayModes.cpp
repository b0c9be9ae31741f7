/*
 * Connects the application to its DisplayModeList, and answers false to mode requests while no
 * list exists.
 */
#include "framework/Application.h"
#include "framework/DisplayModeList.h"

namespace {
const int ANY = 2147483647;
}

void Application::initDisplayModes() {
    delete displayModes;
    displayModes = new DisplayModeList;
    // Filtering comes first because thinning ignores bit depth: a mode below 32 bits could
    // otherwise decide which refresh rate its resolution keeps.
    displayModes->filterModes(640, 480, 32, ANY, ANY, ANY, 0, ANY);
    displayModes->thinRefreshRates(85);
}

bool Application::setDisplayMode(int width, int height, int rate) {
    return displayModes && displayModes->setClosestMode(width, height, 32, rate);
}

bool Application::restoreDisplayMode() {
    return displayModes && displayModes->restore();
}

void Application::toggleFullscreen() {
    recreateWindow = true;
    if (fullscreen) {
        restoreDisplayMode();
        showCursor(true);
    }
    fullscreen = !fullscreen;
}
