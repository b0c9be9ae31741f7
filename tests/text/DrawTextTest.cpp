#include <gtest/gtest.h>

#include <vector>

#include "framework/GLApplication.h"
#include "tests/support/GLTestContext.h"
#include "text/BitmapFont.h"

Application *app = nullptr;

namespace {

// A 2 x 1 texture, red on the left and green on the right; 'R' shows the
// red texel and 'G' the green one, each one character wide, '.' half a
// character wide and bytes from 128 up reuse 'G'.
class DrawTextTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        const unsigned char texels[] = {255, 0, 0, 255, 0, 255, 0, 255};
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glViewport(0, 0, 64, 64);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);

        BitmapFont &font = application.font;
        font.glyphs['R'] = Glyph{0.1f, 0, 0.4f, 1, 1};
        font.glyphs['G'] = Glyph{0.6f, 0, 0.9f, 1, 1};
        font.glyphs['.'] = Glyph{0.1f, 0, 0.4f, 1, 0.5f};
        font.glyphs[0xc8] = font.glyphs['G'];
    }
    void TearDown() override {
        glDeleteTextures(1, &texture);
        GLTest::TearDown();
    }

    // The colour at a point of the 0..1 screen space, top left first.
    char colourAt(float x, float y) {
        unsigned char p[4];
        glReadPixels(int(x * 64), 63 - int(y * 64), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        if (p[0] > 200 && p[1] < 50 && p[2] < 50) return 'R';
        if (p[1] > 200 && p[0] < 50 && p[2] < 50) return 'G';
        if (p[0] < 50 && p[1] < 50 && p[2] < 50) return ' ';
        return '?';
    }

    GLApplication application;
    GLuint texture = 0;
};

} // namespace

TEST_F(DrawTextTest, GlyphsLandInPlaceAndALineFeedReturnsToTheStartX) {
    application.drawText("RG\nGR", 0.25f, 0.25f, 0.25f, 0.25f, 1, 1, 1);
    // First line from y 0.25, the second one character height lower.
    const struct {
        float x, y;
        char colour;
    } cases[] = {
        {0.3f, 0.3f, 'R'}, {0.55f, 0.3f, 'G'}, {0.3f, 0.7f, 'G'}, {0.55f, 0.7f, 'R'},
        {0.1f, 0.3f, ' '}, {0.8f, 0.3f, ' '}, {0.3f, 0.1f, ' '}, {0.3f, 0.9f, ' '},
    };
    for (auto c : cases) EXPECT_EQ(colourAt(c.x, c.y), c.colour) << c.x << "," << c.y;

    // The matrices stay set to the text's screen space.
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    EXPECT_FLOAT_EQ(projection[0], 2.0f);
    EXPECT_FLOAT_EQ(projection[5], -2.0f);
}

TEST_F(DrawTextTest, AdvanceWidthsAndHighBytes) {
    // '.' is half a character wide, so the high byte's glyph starts at 0.125.
    application.drawText(".\xc8", 0, 0, 0.25f, 0.5f, 1, 1, 1);
    EXPECT_EQ(colourAt(0.06f, 0.25f), 'R');
    EXPECT_EQ(colourAt(0.2f, 0.25f), 'G');
    EXPECT_EQ(colourAt(0.36f, 0.25f), 'G');
    EXPECT_EQ(colourAt(0.4f, 0.25f), ' ');
    EXPECT_EQ(colourAt(0.2f, 0.6f), ' ');
}

TEST_F(DrawTextTest, EmptyStringDrawsNothingButSetsTheColour) {
    application.drawText("", 0, 0, 1, 1, 0.5f, 0.25f, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    for (float p : {0.1f, 0.5f, 0.9f}) EXPECT_EQ(colourAt(p, p), ' ');
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.5f);
    EXPECT_FLOAT_EQ(colour[1], 0.25f);
    EXPECT_FLOAT_EQ(colour[2], 1.0f);
    EXPECT_FLOAT_EQ(colour[3], 1.0f);
}
