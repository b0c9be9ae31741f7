#pragma once

#include "image/Image.h"
#include "framework/GLApplication.h"
#include "opengl/GLExtensions.h"
#include "platform/Platform.h"
#include "tests/support/LeakCheck.h"

#include <gtest/gtest.h>

// A GLApplication on a headless window, asking for the given samples and
// accumulation bits, driven the way the framework drives it: size first,
// then initAPI; exitAPI and the window go at the end of the test.
class TestApp : public GLApplication {
public:
    int requestedSamples = 0;
    int requestedAccumBits = 0;
    void selectPixelFormat(PixelFormat &format) override
    {
        format.sampleCount = requestedSamples;
        format.accumBits = requestedAccumBits;
    }
    bool hasAccumRequest() const { return accumRequested; }
};

class FrameFixture : public ::testing::Test {
protected:
    bool start(int width, int height, int samples, int accumBits = 0)
    {
        stop();
        useOffscreenVideo();
        if (!platform::init())
            return false;
        started = true;
        window = platform::createWindow(0, 0, width, height, false, "frame test");
        if (window == nullptr)
            return false;
        // initAPI may make the native window again, which unloads the GL
        // driver; loaded once and pinned, it stays for the leak report.
        if (platform::createContext(window)) {
            pinLoadedLibraries();
            platform::destroyContext(window);
        }
        application = new TestApp();
        application->hwnd = window;
        application->requestedSamples = samples;
        application->requestedAccumBits = accumBits;
        platform::getDrawableSize(window, clientWidth, clientHeight);
        application->onSize(clientWidth, clientHeight);
        apiUp = application->initAPI();
        return apiUp;
    }

    void stop()
    {
        if (apiUp)
            application->exitAPI();
        apiUp = false;
        delete application;
        application = nullptr;
        if (window != nullptr)
            platform::destroyWindow(window);
        window = nullptr;
        if (started)
            platform::quit();
        started = false;
    }

    void TearDown() override { stop(); }

    // The frame: the application's framebuffer, cleared to black, with the
    // matrices and state a plain coloured draw needs.
    void beginPlainFrame()
    {
        application->beginFrame();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    TestApp *application = nullptr;
    platform::Window *window = nullptr;
    bool started = false;
    bool apiUp = false;
};

// Red, green and blue of the pixel at column x, row y (top row 0) of an RGB8 image.
inline const unsigned char *pixelAt(const Image &image, int x, int y)
{
    return image.getPixels() + (size_t(y) * image.getWidth() + x) * 3;
}
