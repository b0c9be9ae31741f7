// The overlay font as the framework reads it: the table and its atlas.

#include <gtest/gtest.h>

#include <cstdio>

#include "image/Image.h"
#include "tests/scenegen/SceneData.h"
#include "text/BitmapFont.h"

namespace {

bool isControl(int byte) { return byte < 32 || (byte >= 127 && byte < 160); }

class OverlayFont : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(font.loadFromFile(dataPath("Textures/Fonts/Future.font").c_str()));
        ASSERT_TRUE(atlas.loadDDS(dataPath("Textures/Fonts/Future.dds").c_str(), true, true));
        ASSERT_EQ(atlas.getFormat(), FORMAT_RGBA8);
    }

    // Largest alpha inside a glyph's rectangle of level 0.
    int maxAlpha(const Glyph &g) const {
        int w = atlas.getWidth(), h = atlas.getHeight(), best = 0;
        for (int y = int(g.top * h); y < int(g.bottom * h); y++)
            for (int x = int(g.left * w); x < int(g.right * w); x++) {
                int a = atlas.getPixels(0)[(size_t(y) * w + x) * 4 + 3];
                if (a > best) best = a;
            }
        return best;
    }

    BitmapFont font;
    Image atlas;
};

TEST(OverlayFontFile, IsAHeaderAndTheTableOf256Glyphs) {
    FILE *file = fopen(dataPath("Textures/Fonts/Future.font").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    fseek(file, 0, SEEK_END);
    EXPECT_EQ(ftell(file), 5124);
    fclose(file);
}

// The console drops characters whose advance is 0, so every control byte
// must have one, and every printable byte a width and a place in the atlas.
TEST_F(OverlayFont, ControlBytesHaveNoAdvanceAndPrintableOnesFitTheAtlas) {
    for (int byte = 0; byte < 256; byte++) {
        const Glyph &g = font.glyphs[byte];
        SCOPED_TRACE(byte);
        if (isControl(byte)) {
            EXPECT_EQ(g.advance, 0.0f);
            continue;
        }
        EXPECT_GT(g.advance, 0.15f);
        EXPECT_LT(g.advance, 1.2f);
        EXPECT_GE(g.left, 0.0f);
        EXPECT_GE(g.top, 0.0f);
        EXPECT_GT(g.right, g.left);
        EXPECT_GT(g.bottom, g.top);
        EXPECT_LE(g.right, 1.0f);
        EXPECT_LE(g.bottom, 1.0f);
    }
    EXPECT_GT(font.getGlyph('W').advance, font.getGlyph('n').advance);
    EXPECT_GT(font.getGlyph('n').advance, font.getGlyph('i').advance);
}

TEST_F(OverlayFont, GlyphsAreDrawnInAlphaAndTheSpaceIsEmpty) {
    for (const char *s = "0123456789AZaz.:%"; *s; s++) EXPECT_GT(maxAlpha(font.getGlyph(*s)), 200) << *s;
    EXPECT_GT(maxAlpha(font.glyphs[0xE9]), 200) << "e acute";
    EXPECT_EQ(maxAlpha(font.getGlyph(' ')), 0);
    // White everywhere, so the overlay colour alone tints the text.
    const unsigned char *p = atlas.getPixels(0);
    for (size_t i = 0; i < size_t(atlas.getWidth()) * atlas.getHeight(); i++)
        ASSERT_TRUE(p[i * 4] == 255 && p[i * 4 + 1] == 255 && p[i * 4 + 2] == 255) << i;
}

} // namespace
