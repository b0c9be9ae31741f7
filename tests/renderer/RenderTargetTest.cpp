/*
 * Checks drawing into textures through the renderer's render targets, with pixels and GL state
 * read back to confirm each result. A test makes a target, commits it, draws or clears, and goes
 * back to the main target before sampling it. The current target is state the renderer remembers
 * between calls, so the tests cover what a switch resets, what a repeated commit leaves alone and
 * what removal must forget.
 */
#include "tests/renderer/RendererTest.h"

#include "opengl/GLExtensions.h"

namespace {

// The main target is GL's framebuffer 0 at 64x64, a size no test gives to a render target, so the
// viewport width tells which one is current.
class RenderTargetTest : public RendererTest {
protected:
    // A fatal failure in the base set-up returns here without ending this method, so it has to be
    // asked for before the renderer is used.
    void SetUp() override {
        RendererTest::SetUp();
        if (HasFatalFailure()) return;
        renderer->setFrameBuffer(0, 64, 64);
    }

    // Reads from whichever framebuffer is bound, so the main target must be restored first to see
    // the frame.
    static void readPixel(int x, int y, unsigned char rgba[4]) {
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }

    static GLint viewportWidth() {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        return viewport[2];
    }
};

TEST_F(RenderTargetTest, WhatIsDrawnIntoATargetIsSampledFromIt) {
    int target = renderer->addRenderTarget(16, 16, FORMAT_RGBA8, false, true);
    ASSERT_GE(target, 0);

    // Red target with a green left half.
    renderer->commitRenderTarget(target);
    EXPECT_EQ(16, viewportWidth());
    // Clears obey GL's write masks; applying an empty selection first puts the default masks, with
    // all writes on, in place.
    renderer->apply();
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(0, 1, 0);
    // Covers x from -1 to 0 in clip space, which is columns 0 to 7 of the 16.
    glRectf(-1, -1, 0, 1);

    renderer->restoreMainTarget();
    EXPECT_EQ(64, viewportWidth());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Green is still GL's current color here and would tint the sampled texels; white leaves them
    // as they are.
    glColor3f(1, 1, 1);
    renderer->setTexture(0, target);
    renderer->apply();
    drawQuad();

    unsigned char left[4], right[4];
    // The quad stretches 16 texels over 64 pixels, so green fills columns 0 to 31 and red 32 to
    // 63. Columns 10 and 54 lie far from the seam, where filtering could mix the two.
    readPixel(10, 32, left);
    readPixel(54, 32, right);
    EXPECT_EQ(0, left[0]);
    EXPECT_EQ(255, left[1]);
    EXPECT_EQ(255, right[0]);
    EXPECT_EQ(0, right[1]);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// Tells a real switch, which discards selections, from a commit of the target already current,
// which must keep them.
TEST_F(RenderTargetTest, SwitchingTargetsDropsTheSelection) {
    int target = renderer->addRenderTarget(8, 8, FORMAT_RGBA8, false, false);
    int shader = renderer->loadShader(
        writeFile("s.shd", "[Vertex shader]\nvoid main() { gl_Position = gl_Vertex; }\n"
                           "[Fragment shader]\nvoid main() { gl_FragColor = vec4(1.0); }\n")
            .getString());
    ASSERT_GE(target, 0);
    ASSERT_GE(shader, 0);
    GLint program = -1;

    // The target already current: no switch, the selection stands.
    renderer->commitRenderTarget(target);
    renderer->setShader(shader);
    renderer->commitRenderTarget(target);
    renderer->apply();
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(GLint(renderer->getShader(shader).program), program);

    // A switch puts the target left in the default state and forgets the selection.
    renderer->setShader(shader);
    // Neither selection is applied before the switch, so the later apply shows whether pending
    // selections were dropped too.
    renderer->setBlending(BLEND_ONE, BLEND_ONE);
    renderer->restoreMainTarget();
    // Read before any apply: the switch itself has to take the program out of use.
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(0, program);
    renderer->apply();
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(0, program);
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_BLEND));
}

// The clear writes level 0 only, so a blue smallest level can only come from regenerating the
// chain.
TEST_F(RenderTargetTest, MipmappedTargetRegeneratesItsLevelsWhenBound) {
    int target = renderer->addRenderTarget(8, 8, FORMAT_RGBA8, true, false);
    ASSERT_GE(target, 0);
    renderer->commitRenderTarget(target);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->restoreMainTarget();

    renderer->setTexture(0, target);
    renderer->apply();
    ReadOnUnit on(0);
    unsigned char smallest[4] = {};
    // Levels of an 8x8 texture measure 8, 4, 2 and 1, so level 3 is a single texel and fits the
    // four bytes.
    glGetTexImage(GL_TEXTURE_2D, 3, GL_RGBA, GL_UNSIGNED_BYTE, smallest);
    EXPECT_EQ(0, smallest[0]);
    EXPECT_EQ(255, smallest[2]);
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(GL_LINEAR_MIPMAP_LINEAR, minFilter);
}

TEST_F(RenderTargetTest, RemovingTheTargetDrawnIntoGoesBackToTheFrame) {
    // Another target's framebuffer stands in for the frame's own.
    int frame = renderer->addRenderTarget(8, 8, FORMAT_RGBA8, false, false);
    int target = renderer->addRenderTarget(4, 4, FORMAT_RGBA8, false, false);
    ASSERT_GE(target, 0);
    GLuint frameBuffer = renderer->getTexture(frame).frameBuffer;
    // A framebuffer name other than 0 shows that removal returns to the one set here and not
    // simply to GL's default.
    renderer->setFrameBuffer(frameBuffer, 8, 8);

    renderer->commitRenderTarget(target);
    renderer->removeTexture(target);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLint(frameBuffer), bound);
    EXPECT_EQ(8, viewportWidth());

    // The freed id comes back as a new target, which must really be switched to.
    ASSERT_EQ(target, renderer->addRenderTarget(4, 4, FORMAT_RGBA8, false, false));
    // A commit of the current target is skipped, so a renderer still remembering the removed id
    // would leave the old framebuffer bound.
    renderer->commitRenderTarget(target);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLint(renderer->getTexture(target).frameBuffer), bound);
}

// A compressed format, a zero width and a depth format as the color texture are refused with -1,
// and without leaving a GL error.
TEST_F(RenderTargetTest, CreationRefusesWhatCannotBeDrawnAndRemovalFreesTheFramebuffer) {
    EXPECT_EQ(-1, renderer->addRenderTarget(8, 8, FORMAT_DXT5, false, false));
    EXPECT_EQ(-1, renderer->addRenderTarget(0, 8, FORMAT_RGBA8, false, false));
    EXPECT_EQ(-1, renderer->addRenderTarget(8, 8, FORMAT_D16, false, false));

    int target = renderer->addRenderTarget(8, 8, FORMAT_RGBA16F, false, false);
    ASSERT_GE(target, 0);
    // Taken before the removal, since the id no longer leads to it afterwards.
    GLuint frameBuffer = renderer->getTexture(target).frameBuffer;
    EXPECT_EQ(GL_TRUE, glIsFramebuffer(frameBuffer));
    renderer->removeTexture(target);
    EXPECT_EQ(GL_FALSE, glIsFramebuffer(frameBuffer));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

} // namespace
