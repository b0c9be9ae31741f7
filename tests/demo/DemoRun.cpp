#include "tests/demo/DemoRun.h"

#include "foundation/ErrorLog.h"
#include "foundation/FileSystem.h"
#include "opengl/GLExtensions.h"
#include "platform/Platform.h"
#include "scene/GLModel.h"

#include <cmath>
#include <cstdlib>

// The framework reaches the application through this pointer; each run sets it.
Application *app = nullptr;

std::string dataFolder() {
    return DEMO_TEST_DATA_DIR;
}

namespace {

// These tests always run headless on Mesa's software rasteriser, also when
// started by hand or when the test's environment did not reach them. On
// Windows (wine under Xvfb) the window is a real one, on the X server's Mesa.
#ifndef _WIN32
struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    }
} headlessEnvironment;
#endif

}  // namespace

// The leak checker's switches, present only in sanitizer builds.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

// Mesa keeps a few blocks of every window's and context's driver setup for
// the life of the process, allocated from driver code the leak checker
// cannot name (so the suppressions cannot match them): at window creation
// and at the first draw. They are not the demo's: leave them out of the leak
// report.
struct DriverAllocations {
    DriverAllocations() {
        if (__lsan_disable) __lsan_disable();
    }
    ~DriverAllocations() {
        if (__lsan_enable) __lsan_enable();
    }
};

}  // namespace

std::string demoFolder() {
    return dataFolder() + "/AlphaDemo";
}

bool DemoRun::start(const std::string &folder, bool withCorridor, int width, int height) {
    std::string cwd;
    if (!getWorkingFolder(cwd) || !setWorkingFolder(folder.c_str())) return false;
    previousFolder = cwd;
    clearErrors();

    demo = new DemoApp();
    app = demo;
    initialised = demo->init();
    if (!initialised) return false;
    if (!withCorridor) {
        delete demo->model;
        demo->model = new GLModel();
    }
    demo->resetCamera();
    demo->initDisplayModes();
    demo->initGUI();

    // The platform stays up between runs: quitting it unloads the GL driver,
    // whose leaks the sanitizer then can no longer attribute.
    if (!platform::hasDisplay() && !platform::init()) return false;
    {
        DriverAllocations driver;
        window = platform::createWindow(0, 0, width, height, false, "demo test");
        if (!window) return false;
        demo->hwnd = window;
        // Where the window system frames the window (wine's does), the frame
        // comes out of the size asked for; the client area is what is drawn.
        platform::getDrawableSize(window, clientWidth, clientHeight);
        if (clientWidth != width || clientHeight != height) {
            platform::setClientSize(window, width, height);
            platform::getDrawableSize(window, clientWidth, clientHeight);
        }
        apiStarted = demo->initAPI();
    }
    if (!apiStarted) return false;
    demo->onSize(clientWidth, clientHeight);
    loaded = demo->load();
    if (loaded) {
        // Not shown: it only settles the driver's first-draw setup.
        DriverAllocations driver;
        demo->beginFrame();
        demo->drawFrame();
    }
    return true;
}

void DemoRun::stop() {
    if (!demo) return;
    if (apiStarted) {
        if (loaded) demo->unload();
        demo->exitAPI();
    }
    if (window) platform::destroyWindow(window);
    demo->exit();
    delete demo;
    demo = nullptr;
    app = nullptr;
    window = nullptr;
    apiStarted = loaded = initialised = false;
    clearErrors();
    if (!previousFolder.empty() && !setWorkingFolder(previousFolder.c_str())) previousFolder.clear();
}

void DemoRun::frame(Image &image, float clearGrey, bool overlay) {
    demo->beginFrame();
    glClearColor(clearGrey, clearGrey, clearGrey, 1.0f);
    demo->drawFrame();
    if (overlay) demo->drawGUI();
    demo->endFrame();
    demo->snapshot(image);
}

void DemoRun::lookAt(const vec3 &from, const vec3 &to) {
    demo->position = from;
    demo->wx = 0;
    demo->wy = atan2f(from.x - to.x, to.z - from.z);
    demo->wz = 0;
}
