/*
 * Checks the hand-over between the frame's own framebuffer and a renderer's render target. Binding
 * and viewport are read back from GL itself, so a disagreement between the renderer's record and
 * the real state shows up.
 */
#include "tests/opengl/FrameFixture.h"

#include "renderer/Renderer.h"

namespace {

using FrameRenderTarget = FrameFixture;

// Starts at -1, which is no framebuffer's name, so a failed query cannot pass for the window's
// framebuffer 0.
GLint framebufferBinding()
{
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

GLint viewportWidth()
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return viewport[2];
}

// A frame that ends with a render target current: the next frame starts in
// the frame's own framebuffer and viewport, and the target, committed again,
// is really drawn into.
TEST_F(FrameRenderTarget, ATargetLeftCurrentIsLeftWhenTheNextFrameBegins)
{
    for (int samples : {4, 0}) {
        SCOPED_TRACE(testing::Message() << samples << " samples");
        ASSERT_TRUE(start(32, 24, samples)) << platform::lastError();
        Renderer *renderer = application->renderer;
        int target = renderer->addRenderTarget(8, 8, FORMAT_RGBA8, false, true);
        ASSERT_GE(target, 0);
        const GLint targetFrameBuffer = GLint(renderer->getTexture(target).frameBuffer);

        application->beginFrame();
        renderer->commitRenderTarget(target);
        application->endFrame();

        application->beginFrame();
        EXPECT_EQ(framebufferBinding(), GLint(application->frameBufferObject()));
        EXPECT_EQ(viewportWidth(), clientWidth);
        // Had the renderer still taken this target for the current one, it could skip the bind
        // here and the clear would land in the frame's framebuffer.
        renderer->commitRenderTarget(target);
        EXPECT_EQ(framebufferBinding(), targetFrameBuffer);
        EXPECT_EQ(viewportWidth(), 8);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        unsigned char pixel[4] = {};
        // Pixel 7, 7 is the last corner of the 8 by 8 target, so green there shows the clear
        // reached its full extent.
        glReadPixels(7, 7, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[1], 255);
        renderer->restoreMainTarget();
        application->endFrame();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        stop();
    }
}

} // namespace
