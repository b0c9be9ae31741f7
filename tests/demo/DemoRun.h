#pragma once

#include "demo/DemoApp.h"
#include "image/Image.h"

#include <string>

namespace platform {
struct Window;
}

// The demo driven in-process the way the framework drives it, on a hidden
// window (SDL's offscreen driver) in a data folder: start-up, frames, and
// shutdown in the framework's order.
class DemoRun {
public:
    DemoRun() = default;
    ~DemoRun() { stop(); }
    DemoRun(const DemoRun &) = delete;
    DemoRun &operator=(const DemoRun &) = delete;

    // init, resetCamera, the menus, then the window, initAPI and load, all in
    // folder (the demo's working directory). False when init failed or no
    // window could be made; loaded tells whether load succeeded. Without
    // the corridor the model is emptied before load, so the see-through
    // objects stand in front of the clear colour alone.
    bool start(const std::string &folder, bool withCorridor = true, int width = 256, int height = 192);
    // unload, exitAPI, the window, exit, in the framework's order.
    void stop();

    // Draws one frame with the clear colour given and reads it back; with
    // overlay, the overlay over it as the program shows it.
    void frame(Image &image, float clearGrey = 0.0f, bool overlay = false);

    // Puts the camera at from, looking at the point to (no tilt).
    void lookAt(const vec3 &from, const vec3 &to);

    DemoApp *demo = nullptr;
    bool initialised = false;
    bool loaded = false;

private:
    platform::Window *window = nullptr;
    bool apiStarted = false;
    std::string previousFolder;
};

// The folder the build writes the demo's data tree into, with the demo's own
// working directory below it.
std::string dataFolder();
std::string demoFolder();
