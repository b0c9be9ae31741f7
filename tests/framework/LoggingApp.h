#pragma once

#include "framework/Application.h"
#include "foundation/ErrorLog.h"
#include "platform/Platform.h"

#include <string>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

// An application without graphics that logs the operations the framework
// calls, in order, and can be told to fail initAPI or load.
class LoggingApp : public Application {
public:
    explicit LoggingApp(std::vector<std::string> &log) : log(log) {}
    ~LoggingApp() override { log.push_back("~Application"); }

    bool initResult = true, initAPIResult = true, loadResult = true;
    // Frames drawn by each window before drawFrame asks it to close; a
    // negative count keeps the window open.
    int framesPerWindow = 1;
    // Queues Alt+Enter on the first frame of the first window.
    bool toggleOnFirstFrame = false;
    int framesThisWindow = 0;
    int cameraPositionCalls = 0;
    int loadDelayMicros = 0;
    // Where drawFrame records frameTime; it outlives the app, which the run deletes.
    std::vector<float> *frameTimes = nullptr;
    // Where drawFrame records the cursor's screen position, as the last warp left it.
    std::vector<std::pair<int, int>> *cursorAtFrames = nullptr;

    bool init() override { return note("init", initResult); }
    bool exit() override { return note("exit", true); }
    void initGUI() override {
        log.push_back("initGUI");
        Application::initGUI();
    }
    bool initAPI() override {
        framesThisWindow = 0;
        if (!initAPIResult) addError("no context\nfor this window");
        return note("initAPI", initAPIResult);
    }
    bool exitAPI() override { return note("exitAPI", true); }
    bool load() override {
        if (loadDelayMicros) std::this_thread::sleep_for(std::chrono::microseconds(loadDelayMicros));
        if (!loadResult) addError("missing texture");
        return note("load", loadResult);
    }
    bool unload() override { return note("unload", true); }
    void beginFrame() override { log.push_back("beginFrame"); }
    bool drawFrame() override {
        log.push_back("drawFrame");
        if (frameTimes) frameTimes->push_back(frameTime);
        if (cursorAtFrames) {
            int x, y;
            platform::testCursorPosition(x, y);
            cursorAtFrames->push_back({x, y});
        }
        framesThisWindow++;
        if (toggleOnFirstFrame) {
            toggleOnFirstFrame = false;
            platform::Event e = {};
            e.kind = platform::EVENT_SYSKEY_DOWN;
            e.window = hwnd;
            e.key = 13;
            e.altHeld = true;
            platform::pushEvent(e);
        } else if (framesThisWindow == framesPerWindow) {
            closeWindow();
        }
        return true;
    }
    void drawGUI() override { log.push_back("drawGUI"); }
    void endFrame() override { log.push_back("endFrame"); }
    void onSize(int width, int height) override {
        log.push_back("onSize " + std::to_string(width) + "x" + std::to_string(height));
    }
    void resetCamera() override {
        log.push_back("resetCamera");
        Application::resetCamera();
    }
    void controls() override {
        log.push_back("controls");
        Application::controls();
    }
    void setCameraPosition(const vec3 &pos) override {
        cameraPositionCalls++;
        Application::setCameraPosition(pos);
    }
    void drawText(const char *, float, float, float, float, float, float, float) override {}
    void drawLines(const float *, unsigned, float, float, float) override {}
    bool snapshot(Image &) override { return note("snapshot", false); }

private:
    bool note(const char *name, bool result) {
        log.push_back(name);
        return result;
    }
    std::vector<std::string> &log;
};
