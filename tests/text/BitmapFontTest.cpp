/*
 * Checks the glyph table's file format, its lookup by character and its string widths. The tests
 * fill tables with values that encode the glyph's own index, so a value read back tells which
 * entry it came from. Files go into a temporary folder that is removed when the test ends.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "tests/support/TempDir.h"
#include "text/BitmapFont.h"

namespace {

// A font whose glyph c advances by c / 100 and has left = c.
BitmapFont numberedFont() {
    BitmapFont font;
    for (int c = 0; c < BitmapFont::GLYPH_COUNT; c++) font.glyphs[c] = Glyph{float(c), 0, 1, 1, c / 100.0f};
    return font;
}

void writeBytes(const std::string &path, const std::string &bytes) {
    FILE *f = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

} // namespace

TEST(BitmapFont, StartsZeroAndRoundTripsThroughItsFile) {
    BitmapFont font;
    EXPECT_EQ(font.glyphs[65].advance, 0.0f);
    EXPECT_EQ(font.glyphs[255].right, 0.0f);

    TempDir dir;
    std::string path = dir.file("round.font");
    ASSERT_TRUE(numberedFont().saveToFile(path.c_str()));
    FILE *f = fopen(path.c_str(), "rb");
    fseek(f, 0, SEEK_END);
    EXPECT_EQ(ftell(f), BitmapFont::FILE_SIZE);
    fclose(f);

    // The font is still all zero here, so the values checked below can only come from the file.
    ASSERT_TRUE(font.loadFromFile(path.c_str()));
    EXPECT_EQ(font.glyphs[0].left, 0.0f);
    EXPECT_EQ(font.glyphs[200].left, 200.0f);
    EXPECT_EQ(font.glyphs[255].advance, 2.55f);
}

TEST(BitmapFont, UnopenableOrShortFileKeepsThePreviousTable) {
    BitmapFont font = numberedFont();
    EXPECT_FALSE(font.loadFromFile("/nonexistent/Future.font"));
    EXPECT_EQ(font.glyphs[66].left, 66.0f);

    TempDir dir;
    std::string path = dir.file("short.font");
    // Four filler bytes read as one float give about 3.4e38, so a table overwritten even in part
    // could not pass for the old one.
    for (size_t size : {size_t(0), size_t(4), size_t(BitmapFont::FILE_SIZE - 1)}) {
        writeBytes(path, std::string(size, '\x7f'));
        EXPECT_FALSE(font.loadFromFile(path.c_str())) << size;
        EXPECT_EQ(font.glyphs[66].left, 66.0f) << size;
        EXPECT_EQ(font.glyphs[255].advance, 2.55f) << size;
    }
    // Neither a folder nor a FIFO is a font: one has no bytes, the other
    // would wait for a writer for good.
    std::string fifo = waitingFile(dir, "fifo.font");
    // An empty path would also be refused, but not for being a FIFO, so the test stops here if
    // none could be made.
    ASSERT_FALSE(fifo.empty());
    for (const std::string &other : {dir.path, fifo}) {
        EXPECT_FALSE(font.loadFromFile(other.c_str())) << other;
        EXPECT_EQ(font.glyphs[66].left, 66.0f) << other;
    }
}

TEST(BitmapFont, GlyphsAndWidthsByUnsignedByte) {
    BitmapFont font = numberedFont();
    // Where char is signed, '\xc8' is -56, and the lookup has to turn it into index 200.
    EXPECT_EQ(font.getGlyph('\xc8').left, 200.0f);
    EXPECT_EQ(font.getGlyph('\xff').left, 255.0f);

    const struct {
        const char *str;
        int length;
        float width;
    } cases[] = {
        {"ABC", -1, 0.65f + 0.66f + 0.67f},
        {"ABC", 3, 0.65f + 0.66f + 0.67f},
        {"ABC", 2, 0.65f + 0.66f},
        {"ABC", 0, 0},
        {"ABC", 10, 0.65f + 0.66f + 0.67f}, // stops at the terminator
        {"A\nB", -1, 0.65f + 0.10f + 0.66f}, // a line feed counts like any byte
        {"\xc8", -1, 2.0f},
        {"", -1, 0},
    };
    // The widths are sums of rounded floats, so they are compared within a few units in the last
    // place.
    for (auto c : cases) EXPECT_FLOAT_EQ(font.getStringWidth(c.str, c.length), c.width) << c.str << " " << c.length;
}
