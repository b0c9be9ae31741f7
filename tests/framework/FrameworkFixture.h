#pragma once

#include "framework/Application.h"
#include "foundation/ErrorLog.h"
#include "framework/Settings.h"
#include "framework/WindowEvents.h"
#include "platform/Platform.h"
#include "tests/framework/LoggingApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// The headless platform, a LoggingApp as app, the settings folder in a
// fresh temporary HOME, and every framework global at its start value.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/framework-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home = pattern;
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        platform::initHeadless();
        platform::setEventHandler(handleWindowEvent);
        platform::setMessageBoxHook(recordMessageBox);
        messageBoxes().clear();
        settings.clear();
        loadSettings();
        frameTime = 0;
        clientWidth = clientHeight = centreX = centreY = 0;
        recreateWindow = apiReady = resourcesLoaded = mouseCaptured = waitingForKey = false;
        testApp = new LoggingApp(log);
        app = testApp;
    }

    void TearDown() override {
        delete app;
        app = nullptr;
        platform::setMessageBoxHook(nullptr);
        platform::quit();
        clearErrors();
        settings.clear();
        std::string command = "rm -rf '" + home + "'";
        ASSERT_EQ(system(command.c_str()), 0);
    }

    // Handles every waiting event as the frame loop does; true when the
    // window was destroyed and the quit event came.
    bool pump() {
        platform::Event e;
        while (platform::pollEvent(e)) {
            if (e.kind == platform::EVENT_QUIT) return true;
            handleWindowEvent(e);
        }
        return false;
    }

    platform::Window *openWindow(int x = 100, int y = 50, int width = 800, int height = 600) {
        return platform::createWindow(x, y, width, height, fullscreen, "Title");
    }

    static void push(platform::EventKind kind, platform::Window *window, unsigned key = 0, bool alt = false) {
        platform::Event e = {};
        e.kind = kind;
        e.window = window;
        e.key = key;
        e.altHeld = alt;
        platform::pushEvent(e);
    }

    static void pushMove(platform::Window *window, int x, int y, int width, int height, bool noSize) {
        platform::Event e = {};
        e.kind = platform::EVENT_POS_CHANGED;
        e.window = window;
        e.x = x;
        e.y = y;
        e.width = width;
        e.height = height;
        e.noSize = noSize;
        platform::pushEvent(e);
    }

    static std::vector<std::string> &messageBoxes() {
        static std::vector<std::string> boxes;
        return boxes;
    }
    static void recordMessageBox(const char *caption, const char *text) {
        messageBoxes().push_back(std::string(caption) + ": " + text);
    }

    std::string settingsPath() const { return home + "/config/Tovek/settings"; }

    std::string home;
    std::vector<std::string> log;
    LoggingApp *testApp = nullptr;
};
