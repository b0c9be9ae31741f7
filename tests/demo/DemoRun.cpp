#include "tests/demo/DemoRun.h"

#include "framework/ErrorLog.h"
#include "opengl/GLExtensions.h"
#include "platform/Platform.h"
#include "scene/GLModel.h"

#include <cmath>
#include <cstdlib>
#include <unistd.h>

// The framework reaches the application through this pointer; each run sets it.
Application *app = nullptr;

std::string dataFolder() {
    return DEMO_TEST_DATA_DIR;
}

namespace {

// These tests always run headless on Mesa's software rasteriser, also when
// started by hand or when the test's environment did not reach them.
struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    }
} headlessEnvironment;

}  // namespace

std::string demoFolder() {
    return dataFolder() + "/AlphaDemo";
}

bool DemoRun::start(const std::string &folder, bool withCorridor, int width, int height) {
    char cwd[4096];
    if (!getcwd(cwd, sizeof(cwd)) || chdir(folder.c_str()) != 0) return false;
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

    if (!platform::init()) return false;
    window = platform::createWindow(0, 0, width, height, false, "demo test");
    if (!window) return false;
    demo->hwnd = window;
    platform::getDrawableSize(window, clientWidth, clientHeight);
    apiStarted = demo->initAPI();
    if (!apiStarted) return false;
    demo->onSize(clientWidth, clientHeight);
    loaded = demo->load();
    return true;
}

void DemoRun::stop() {
    if (!demo) return;
    if (apiStarted) {
        if (loaded) demo->unload();
        demo->exitAPI();
    }
    if (window) {
        platform::destroyWindow(window);
        platform::quit();
    }
    demo->exit();
    delete demo;
    demo = nullptr;
    app = nullptr;
    window = nullptr;
    apiStarted = loaded = initialised = false;
    clearErrors();
    if (!previousFolder.empty() && chdir(previousFolder.c_str()) != 0) previousFolder.clear();
}

void DemoRun::frame(Image &image, float clearGrey) {
    demo->beginFrame();
    glClearColor(clearGrey, clearGrey, clearGrey, 1.0f);
    demo->drawFrame();
    demo->endFrame();
    demo->snapshot(image);
}

void DemoRun::lookAt(const vec3 &from, const vec3 &to) {
    demo->position = from;
    demo->wx = 0;
    demo->wy = atan2f(from.x - to.x, to.z - from.z);
    demo->wz = 0;
}
