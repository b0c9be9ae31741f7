#pragma once

#include "platform/Platform.h"

// The framework's window procedure: turns one window event into calls on app.
void handleWindowEvent(const platform::Event &event);
// Mouse look: the cursor's distance from the window's centre turns the
// camera; with mouse look off the application is told where the cursor is.
void mouseLook(platform::Window *window, int x, int y);
// Sets the window title to the client size, "800x600".
void setWindowTitle(platform::Window *window);
