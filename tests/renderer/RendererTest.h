#pragma once

#include "foundation/String.h"
#include "foundation/ErrorLog.h"
#include "image/Image.h"
#include "opengl/GLExtensions.h"
#include "renderer/GLRenderer.h"
#include "tests/support/GLTestContext.h"

// A fresh GLRenderer on a fresh headless context for every test, with the
// error log emptied before and after.
class RendererTest : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An image whose bytes follow a pattern seeded by seed, with a full chain
    // when mipmapped (lower levels box-filtered).
    static Image *makeImage(int width, int height, FORMAT format, bool mipmapped, unsigned seed);
    // Writes text to a file of that name in this test's scratch folder; gives its path.
    String writeFile(const char *name, const char *text, size_t size = size_t(-1));
    // Whether the error log holds a line containing text.
    static bool errorLogContains(const char *text);
    static void drawQuad();

    GLRenderer *renderer = nullptr;
    String scratch;
};

// Makes a unit active in GL for reading its state back, and the unit that
// was active again afterwards: the renderer's cache counts on it.
class ReadOnUnit {
public:
    explicit ReadOnUnit(int unit) {
        glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &previous);
        glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + unit));
    }
    ~ReadOnUnit() { glActiveTextureARB(GLenum(previous)); }

    ReadOnUnit(const ReadOnUnit &) = delete;
    ReadOnUnit &operator=(const ReadOnUnit &) = delete;

private:
    GLint previous = GL_TEXTURE0_ARB;
};
