/*
 * Tests the application's frame path from sample fallback to screenshot on a headless window. Two
 * static helpers are checked by numbers alone; the other tests mostly start the fixture, draw
 * between beginFrame and endFrame, and inspect the image that snapshot returns. Resizing and
 * changing windows are covered too, since both must replace the framebuffer without losing the
 * requested sample count.
 */
#include "tests/opengl/FrameFixture.h"

#include <set>

Application *app = nullptr;

namespace {

TEST(SampleFallback, LowersByTwoNotBelowZero)
{
    // Odd counts are covered as well: 1 goes to 0, not to -1.
    const int cases[][2] = {{6, 4}, {4, 2}, {2, 0}, {5, 3}, {3, 1}, {1, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(GLApplication::nextSampleCount(c[0]), c[1]) << c[0];
}

TEST(AccumWidth, KeepsTheRemainderModulo16Between3And13)
{
    // 1024 is 64 times 16, remainder 0, and is raised to remainder 3, giving 1027. 1038 has
    // remainder 14 and is lowered to 13, giving 1037. 1030 has remainder 6 and stays.
    const int cases[][2] = {
        {1024, 1027}, {1026, 1027}, {1027, 1027}, {1030, 1030}, {1037, 1037}, {1038, 1037}, {1039, 1037},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GLApplication::correctedAccumWidth(c[0]), c[1]) << c[0];
}

TEST(GLApplicationBeforeInit, SizeChangesTouchNeitherGLNorTheWindow)
{
    // The framework reports the size before initAPI, so onSize has to cope with an application
    // that has neither window nor renderer yet.
    TestApp application;
    EXPECT_FALSE(application.hasAccumRequest());
    application.onSize(1024, 768); // no window, no context: must do nothing
}

using Frame = FrameFixture;

TEST_F(Frame, SampleRequestsFallBackToWhatTheFramebufferTakes)
{
    // Mesa offers 4 samples: 6 and 64 are refused and fall back to 4.
    const int cases[][2] = {{6, 4}, {64, 4}, {4, 4}, {0, 0}};
    for (const auto &c : cases) {
        ASSERT_TRUE(start(16, 16, c[0])) << platform::lastError();
        EXPECT_NE(application->frameBufferObject(), 0u);
        EXPECT_EQ(application->frameSamples(), c[1]) << "request " << c[0];
        EXPECT_EQ(glIsEnabled(GL_MULTISAMPLE) == GL_TRUE, c[1] > 0) << "request " << c[0];
        GLint samples = -1;
        // beginFrame binds the application's framebuffer, so GL_SAMPLES then describes that one
        // and not the window.
        application->beginFrame();
        glGetIntegerv(GL_SAMPLES, &samples);
        EXPECT_EQ(samples, c[1]) << "request " << c[0];
        stop();
    }
}

TEST_F(Frame, DiagonalEdgeIsAntialiasedOnlyWithSamples)
{
    for (int samples : {4, 0}) {
        ASSERT_TRUE(start(32, 32, samples)) << platform::lastError();
        beginPlainFrame();
        glColor3f(1, 1, 1);
        glBegin(GL_TRIANGLES);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        // The top vertex lies off both lower corners, so both sides are slanted and cut through
        // pixels.
        glVertex2f(-0.6f, 1);
        glEnd();
        application->endFrame();

        Image image;
        ASSERT_TRUE(application->snapshot(image));
        std::set<int> values;
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++)
                values.insert(pixelAt(image, x, y)[0]);
        // Without samples a pixel is either black or white, at most 2 values. With 4 samples a
        // partly covered pixel resolves to a grey between them, which makes a third.
        const bool intermediate = values.size() > 2;
        EXPECT_EQ(intermediate, samples > 0) << samples << " samples: " << values.size() << " distinct values";
        stop();
    }
}

TEST_F(Frame, SnapshotGivesTheTopRowFirst)
{
    for (int samples : {4, 0}) {
        ASSERT_TRUE(start(2, 2, samples)) << platform::lastError();
        // The scissor box and the pixel checks below hold only for a window of exactly 2 by 2.
        ASSERT_EQ(clientWidth, 2);
        beginPlainFrame();
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // glClear obeys the scissor box, so only the upper row turns blue and the lower one keeps
        // its red.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 1, 2, 1); // GL's row 1 is the top one
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The scissor test would clip a framebuffer blit too, so it is switched off before
        // endFrame brings the frame to the window.
        glDisable(GL_SCISSOR_TEST);
        application->endFrame();

        Image image;
        ASSERT_TRUE(application->snapshot(image));
        ASSERT_EQ(image.getWidth(), 2);
        ASSERT_EQ(image.getHeight(), 2);
        EXPECT_EQ(image.getFormat(), FORMAT_RGB8);
        EXPECT_EQ(image.getMipMapCount(), 1);
        const unsigned char blue[3] = {0, 0, 255}, red[3] = {255, 0, 0};
        // Image row 0 must be blue, although GL counts that row as 1: snapshot turns the rows
        // over.
        for (int x = 0; x < 2; x++) {
            EXPECT_EQ(memcmp(pixelAt(image, x, 0), blue, 3), 0) << samples << " samples, x " << x;
            EXPECT_EQ(memcmp(pixelAt(image, x, 1), red, 3), 0) << samples << " samples, x " << x;
        }
        stop();
    }
}

TEST_F(Frame, ResizeReallocatesTheFramebuffer)
{
    ASSERT_TRUE(start(16, 16, 4)) << platform::lastError();
    // No event loop runs here, so the test updates the global client size itself, together with
    // the onSize call.
    clientWidth = 40;
    clientHeight = 24;
    application->onSize(40, 24);
    beginPlainFrame();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    application->endFrame();

    // Apart from 0, 0 the corners of the 40 by 24 image lie outside a 16 by 16 area, so a
    // framebuffer left at its old size could not make them all green.
    Image image;
    ASSERT_TRUE(application->snapshot(image));
    ASSERT_EQ(image.getWidth(), 40);
    ASSERT_EQ(image.getHeight(), 24);
    for (const int *corner : {(const int[]){0, 0}, (const int[]){39, 0}, (const int[]){0, 23}, (const int[]){39, 23}})
        EXPECT_EQ(pixelAt(image, corner[0], corner[1])[1], 255) << corner[0] << ", " << corner[1];
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 40);
    EXPECT_EQ(viewport[3], 24);
    EXPECT_EQ(application->frameSamples(), 4);
}

// A window wider than the GL's renderbuffers can be has no framebuffer, and
// the screenshot says so instead of reading one; the next size that fits
// gets the multisampled framebuffer back.
TEST_F(Frame, SizeTooLargeForRenderbuffersLosesTheFramebufferOnlyUntilASizeThatFits)
{
    ASSERT_TRUE(start(16, 16, 4)) << platform::lastError();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    ASSERT_GT(maxSize, 0);
    // Only the width goes past the limit; the height of 32 stays small.
    clientWidth = maxSize + 16;
    clientHeight = 32;
    application->onSize(clientWidth, clientHeight);
    EXPECT_EQ(application->frameBufferObject(), 0u);
    EXPECT_EQ(application->frameSamples(), 0);
    Image image;
    EXPECT_FALSE(application->snapshot(image));

    clientWidth = 40;
    clientHeight = 24;
    application->onSize(40, 24);
    EXPECT_NE(application->frameBufferObject(), 0u);
    // The original request for 4 samples must outlive the failed size; the 0 reported in between
    // is not taken as a new request.
    EXPECT_EQ(application->frameSamples(), 4);
    EXPECT_TRUE(glIsEnabled(GL_MULTISAMPLE));
    beginPlainFrame();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    application->endFrame();
    ASSERT_TRUE(application->snapshot(image));
    ASSERT_EQ(image.getWidth(), 40);
    ASSERT_EQ(image.getHeight(), 24);
    EXPECT_EQ(pixelAt(image, 39, 23)[1], 255);
}

TEST_F(Frame, NextWindowStartsAfresh)
{
    // A switch between windowed and fullscreen: exitAPI, a new window, initAPI again.
    ASSERT_TRUE(start(16, 16, 4)) << platform::lastError();
    application->exitAPI();
    // Kept in step with exitAPI, so that stop() does not call it a second time if an assertion
    // ends the test before the next initAPI.
    apiUp = false;
    EXPECT_EQ(application->renderer, nullptr);
    EXPECT_EQ(application->frameBufferObject(), 0u);
    platform::destroyWindow(window);

    // Stored in the fixture's member so that TearDown destroys this window and not the one already
    // gone. The application object is the same as before, and with it the request for 4 samples.
    window = platform::createWindow(0, 0, 24, 20, false, "frame test");
    ASSERT_NE(window, nullptr);
    application->hwnd = window;
    platform::getDrawableSize(window, clientWidth, clientHeight);
    application->onSize(clientWidth, clientHeight);
    apiUp = application->initAPI();
    ASSERT_TRUE(apiUp);
    EXPECT_NE(application->renderer, nullptr);
    EXPECT_EQ(application->frameSamples(), 4);

    beginPlainFrame();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    application->endFrame();
    Image image;
    ASSERT_TRUE(application->snapshot(image));
    ASSERT_EQ(image.getWidth(), 24);
    EXPECT_EQ(pixelAt(image, 23, 19)[1], 255);
}

TEST_F(Frame, AccumulationBufferCorrectsTheWindowWidth)
{
    ASSERT_TRUE(start(64, 64, 0, 32)) << platform::lastError();
    EXPECT_TRUE(application->hasAccumRequest());
    // The accumulation request makes onSize correct the width: 1024 has remainder 0 modulo 16 and
    // becomes 1027. The window itself is resized, hence the query to the platform, and the
    // viewport has to follow.
    application->onSize(1024, 64);
    int width = 0, height = 0;
    platform::getDrawableSize(window, width, height);
    EXPECT_EQ(width, 1027);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1027);
}

} // namespace
