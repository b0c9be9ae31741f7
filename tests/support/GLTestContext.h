#pragma once

#include "opengl/GLExtensions.h"

#include <gtest/gtest.h>

namespace platform {
struct Window;
}

// A headless GL context for tests: a hidden window made through the platform
// layer (run with SDL_VIDEODRIVER=offscreen, as GL tests are), its
// compatibility-profile context current and the extension loader run.
// Everything goes again when the object is destroyed.
class GLTestContext {
public:
    GLTestContext() = default;
    ~GLTestContext() { close(); }
    GLTestContext(const GLTestContext &) = delete;
    GLTestContext &operator=(const GLTestContext &) = delete;

    // False, with the reason in error(), when no window or context can be made.
    bool open(int width = 64, int height = 64);
    void close();

    platform::Window *window() const { return win; }
    const char *error() const { return reason; }

private:
    platform::Window *win = nullptr;
    bool platformStarted = false;
    bool contextMade = false;
    const char *reason = "";
};

// A fixture whose every test runs with a fresh 64 by 64 context current.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(context.open()) << context.error(); }
    void TearDown() override { context.close(); }

    GLTestContext context;
};
