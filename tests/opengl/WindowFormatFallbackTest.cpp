#include "tests/opengl/FrameFixture.h"

#include <cstdlib>
#include <cstring>

Application *app = nullptr;

namespace {

// Mesa reads the override once, with the first context of the process, so it
// is in place before any test runs: these contexts offer no framebuffer objects.
const int extensionsHidden =
    setenv("MESA_EXTENSION_OVERRIDE", "-GL_ARB_framebuffer_object -GL_EXT_framebuffer_object", 1);

using WindowFormatFallback = FrameFixture;

TEST_F(WindowFormatFallback, FramesGoToTheWindowWhenFramebufferObjectsAreMissing)
{
    ASSERT_EQ(extensionsHidden, 0);
    ASSERT_TRUE(start(2, 2, 6)) << platform::lastError();
    ASSERT_FALSE(GL_ARB_framebuffer_object);
    ASSERT_FALSE(GL_EXT_framebuffer_object);
    EXPECT_EQ(application->frameBufferObject(), 0u);
    EXPECT_EQ(glIsEnabled(GL_MULTISAMPLE) == GL_TRUE, application->frameSamples() > 0);
    EXPECT_LE(application->frameSamples(), 6);

    beginPlainFrame();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Image image;
    ASSERT_TRUE(application->snapshot(image));
    const unsigned char blue[3] = {0, 0, 255};
    EXPECT_EQ(memcmp(pixelAt(image, 0, 0), blue, 3), 0);
    application->endFrame();
}

} // namespace
