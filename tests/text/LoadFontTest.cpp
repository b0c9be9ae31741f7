/*
 * Runs the application's font loading, which joins a glyph table and a texture, on a real GL
 * context. The fixture saves a small valid pair to a temporary folder, and the failure tests then
 * name missing files or damage the font. They check the result, the texture id, where -1 means
 * none, and the table, which is judged apart from the texture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/ErrorLog.h"
#include "image/Image.h"
#include "framework/GLApplication.h"
#include "renderer/GLRenderer.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TempDir.h"
#include "text/BitmapFont.h"

namespace {

class LoadFontTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        application.renderer = new GLRenderer();
        fontPath = dir.file("test.font");
        texturePath = dir.file("test.tga");
        BitmapFont font;
        font.glyphs['A'].advance = 0.75f;
        ASSERT_TRUE(font.saveToFile(fontPath.c_str()));
        Image image;
        unsigned char *pixels = static_cast<unsigned char *>(calloc(4 * 4, 4));
        image.loadFromMemory(pixels, 4, 4, FORMAT_RGBA8, true, false);
        ASSERT_TRUE(image.saveTGA(texturePath.c_str(), true));
        // Drops whatever the preparation logged, so that a message found later comes from the load
        // under test.
        clearErrors();
    }
    void TearDown() override {
        // GL objects can only be released while their context exists, so this comes before
        // GLTest::TearDown() closes it.
        application.renderer->releaseResources();
        delete application.renderer;
        application.renderer = nullptr;
        clearErrors();
        GLTest::TearDown();
    }

    TempDir dir;
    GLApplication application;
    std::string fontPath, texturePath;
};

} // namespace

TEST_F(LoadFontTest, LoadsTableAndTexture) {
    EXPECT_TRUE(application.loadFont(fontPath.c_str(), texturePath.c_str()));
    EXPECT_NE(application.fontTexture, -1);
    EXPECT_EQ(application.font.getGlyph('A').advance, 0.75f);
}

TEST_F(LoadFontTest, MissingTextureLeavesNoFontTexture) {
    EXPECT_FALSE(application.loadFont(fontPath.c_str(), "/nonexistent/Future.dds"));
    EXPECT_EQ(application.fontTexture, -1);
    // The table was taken from the file although the texture failed: a fresh font would give 0
    // here.
    EXPECT_EQ(application.font.getGlyph('A').advance, 0.75f);
    char *errors = joinErrors();
    EXPECT_NE(strstr(errors, "/nonexistent/Future.dds"), nullptr);
    free(errors);
}

TEST_F(LoadFontTest, UnreadableGlyphFileKeepsTableAndDropsTheOldTexture) {
    ASSERT_TRUE(application.loadFont(fontPath.c_str(), texturePath.c_str()));
    // As on a later context, whose renderer knows nothing of the old id.
    FILE *f = fopen(fontPath.c_str(), "wb");
    // Opening for writing emptied the font file, and these nine bytes are far less than a table.
    fputs("too short", f);
    fclose(f);
    EXPECT_FALSE(application.loadFont(fontPath.c_str(), texturePath.c_str()));
    EXPECT_EQ(application.fontTexture, -1);
    EXPECT_EQ(application.font.getGlyph('A').advance, 0.75f);
    EXPECT_FALSE(application.loadFont("/nonexistent/Future.font", texturePath.c_str()));
    EXPECT_EQ(application.fontTexture, -1);
}
