#pragma once

#include "framework/Application.h"
#include "foundation/ErrorLog.h"
#include "framework/Settings.h"
#include "framework/WindowEvents.h"
#include "platform/Platform.h"
#include "tests/framework/LoggingApp.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#endif

inline void setEnvironment(const char *name, const char *value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

// The headless platform, a LoggingApp as app, the settings in a fresh
// temporary HOME (on Windows in the registry, emptied), and every framework
// global at its start value.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = homeFolder.path;
        setEnvironment("HOME", home.c_str());
        setEnvironment("XDG_CONFIG_HOME", (home + "/config").c_str());
        ASSERT_TRUE(platform::getSettingsPath(location, sizeof(location)));
        removeStoredSettings();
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
        removeStoredSettings();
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

    // Where the settings are kept: the file, or on Windows the registry key.
    std::string settingsPath() const { return location; }

    // Puts the "Name=value" lines into the settings store, as a user or an
    // earlier run left them.
    void storeSettings(const std::string &lines) const {
        std::vector<std::string> names;
        std::vector<platform::StoredValue> values;
        std::istringstream text(lines);
        for (std::string line; std::getline(text, line);) {
            size_t equals = line.find('=');
            names.push_back(line.substr(0, equals));
            values.push_back(platform::StoredValue{nullptr, int32_t(std::stoll(line.substr(equals + 1)))});
        }
        for (size_t i = 0; i < values.size(); i++) values[i].name = names[i].c_str();
        ASSERT_TRUE(platform::saveStoredSettings(location, values.data(), unsigned(values.size())));
    }

    // What the store holds, one "Name=value" line each, sorted by name (the
    // registry lists its values in an order of its own); "" when nothing is there.
    std::string storedSettings() const {
        std::vector<std::string> lines;
        platform::loadStoredSettings(
            location,
            [](void *context, const platform::StoredValue &value) {
                static_cast<std::vector<std::string> *>(context)->push_back(std::string(value.name) + "=" +
                                                                             std::to_string(value.value) + "\n");
            },
            &lines);
        std::sort(lines.begin(), lines.end());
        std::string text;
        for (const std::string &line : lines) text += line;
        return text;
    }

    bool hasStoredSettings() const {
        return platform::loadStoredSettings(location, [](void *, const platform::StoredValue &) {}, nullptr);
    }

    void removeStoredSettings() const {
#ifdef _WIN32
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tovek");
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tovek");
#else
        std::filesystem::remove(location);
#endif
    }

    TempDir homeFolder;
    std::string home;
    char location[4096];
    std::vector<std::string> log;
    LoggingApp *testApp = nullptr;
};
