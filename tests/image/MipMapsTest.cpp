/*
 * Builds mip-map chains with createMipMaps and checks the bytes of the lower levels. The plain
 * 8-bit formats are compared with a box filter written out here, while packed, 16-bit and float
 * formats use hand-worked values because they round or add differently. The last tests cover
 * formats that are refused and pixel blocks that the image does not own.
 */
#include "image/Image.h"

#include "ImageTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The reference box filter for 8-bit formats, written out per pixel.
Bytes referenceLevel(const unsigned char *src, int w, int h, int c) {
    // A side halves and rounds down but stays at least 1. With an odd side the last column or row
    // is left out: width 5 gives 2 pixels, read from columns 0 to 3.
    int dw = w > 1 ? w / 2 : 1, dh = h > 1 ? h / 2 : 1;
    // On a side of length 1 the offset is 0, so the same sample is counted twice and the sum still
    // has four terms to divide by 4.
    int xo = w > 1 ? 1 : 0, yo = h > 1 ? 1 : 0;
    Bytes out;
    for (int y = 0; y < dh; y++) {
        for (int x = 0; x < dw; x++) {
            for (int k = 0; k < c; k++) {
                auto at = [&](int px, int py) { return src[(py * w + px) * c + k]; };
                int sum = at(2 * x, 2 * y) + at(2 * x + xo, 2 * y) + at(2 * x, 2 * y + yo) + at(2 * x + xo, 2 * y + yo);
                // Adding 2 before the division rounds halves up: a sum of 2 gives 1, a sum of 1
                // gives 0.
                out.push_back(uint8_t((sum + 2) / 4));
            }
        }
    }
    return out;
}

} // namespace

TEST(MipMaps, GrowsTheBlockAndRoundsHalvesUp) {
    Bytes level0(64, 0);
    // Pixel (0,0) block of 2x2: red bytes 0, 0, 1, 1 and green bytes 0, 1, 1, 1.
    level0[4 * 4 + 0] = 1, level0[4 * 5 + 0] = 1;
    // Red sums to 2, exactly half, and green to 3; both must come out as 1, whereas truncation
    // would give 0.
    level0[4 * 1 + 1] = 1, level0[4 * 4 + 1] = 1, level0[4 * 5 + 1] = 1;
    Image image;
    image.loadFromMemory(mallocCopy(level0), 4, 4, FORMAT_RGBA8, true, false);
    ASSERT_TRUE(image.createMipMaps());
    EXPECT_EQ(image.getMipMapCount(), 3);
    // 64 + 16 + 4 bytes for the 4x4, 2x2 and 1x1 levels at 4 bytes per pixel.
    EXPECT_EQ(image.getMipMappedSize(0, image.getMipMapCount()), 84u);
    EXPECT_EQ(image.getPixels(1)[0], 1);
    EXPECT_EQ(image.getPixels(1)[1], 1);
    EXPECT_EQ(image.getPixels(1)[2], 0);
}

TEST(MipMaps, EightBitFormatsMatchTheBoxFilter) {
    struct Case {
        FORMAT format;
        int w, h;
    } cases[] = {
        {FORMAT_RGBA8, 16, 8}, {FORMAT_RGBA8, 8, 1}, {FORMAT_RGBA8, 1, 8}, {FORMAT_RGBA8, 6, 10}, {FORMAT_RGB8, 8, 8},
        {FORMAT_IA8, 4, 16},   {FORMAT_I8, 8, 1},    {FORMAT_I8, 5, 3},    {FORMAT_RGBA8, 7, 3},
    };
    for (const Case &c : cases) {
        // One byte per channel in these formats, so the pixel size doubles as the channel count
        // for referenceLevel.
        int bpp = getBytesPerPixel(c.format);
        Image image;
        image.loadFromMemory(mallocCopy(randomBytes(c.w * c.h * bpp, c.w * 31 + c.h)), c.w, c.h, c.format, true, false);
        ASSERT_TRUE(image.createMipMaps());
        ASSERT_EQ(image.getMipMapCount(), image.getMipMapCountFromDimensions());
        for (int l = 1; l < image.getMipMapCount(); l++) {
            // The expected level is computed from the image's own level above it, so a mismatch
            // points at the single step that went wrong. Sizes such as 6x10 pass through odd sides
            // further down: 3x5, then 1x2.
            Bytes expected = referenceLevel(image.getPixels(l - 1), image.getWidth(l - 1), image.getHeight(l - 1), bpp);
            ASSERT_EQ(expected.size(), size_t(image.getWidth(l) * image.getHeight(l) * bpp));
            EXPECT_EQ(levelBytes(image.getPixels(l), expected.size()), expected)
                << "format " << c.format << " " << c.w << "x" << c.h << " level " << l;
        }
    }
}

TEST(MipMaps, RGB565StepsDownOneColumnTruncating) {
    // 1x8: level 1 pixel y averages rows 2y and 2y + 1, each counted twice.
    uint16_t rows[8] = {0xFFFF, 0x0000, 31 << 11 | 63 << 5 | 31, 1 << 11 | 1 << 5 | 1, 0x0821, 0x0000, 3, 0};
    // Takes the values in the machine's own byte order, 16 bytes for 8 pixels; level 1 is copied
    // back out the same way.
    Bytes level0(reinterpret_cast<unsigned char *>(rows), reinterpret_cast<unsigned char *>(rows) + 16);
    Image image;
    image.loadFromMemory(mallocCopy(level0), 1, 8, FORMAT_RGB565, true, false);
    ASSERT_TRUE(image.createMipMaps());
    ASSERT_EQ(image.getMipMapCount(), 4);
    uint16_t level1[4];
    memcpy(level1, image.getPixels(1), 8);
    // (31 + 31 + 0 + 0) / 4 = 15, (63 + 63) / 4 = 31; (31 + 31 + 1 + 1) / 4 = 16, (63 + 63 + 1 + 1) / 4 = 32;
    // (1 + 1) / 4 = 0 in every field; (3 + 3) / 4 = 1 in blue.
    EXPECT_EQ(level1[0], 15 << 11 | 31 << 5 | 15);
    EXPECT_EQ(level1[1], 16 << 11 | 32 << 5 | 16);
    EXPECT_EQ(level1[2], 0);
    EXPECT_EQ(level1[3], 1);
}

TEST(MipMaps, SixteenBitChannelsSumWithoutOverflow) {
    // The sum with its rounding term is 131073, which needs more than 16 bits; the result is
    // 32768. A 16-bit sum would wrap to 1 and give 0.
    uint16_t level0[4] = {65535, 65535, 0, 1};
    Bytes bytes(reinterpret_cast<unsigned char *>(level0), reinterpret_cast<unsigned char *>(level0) + 8);
    Image image;
    image.loadFromMemory(mallocCopy(bytes), 2, 2, FORMAT_I16, true, false);
    ASSERT_TRUE(image.createMipMaps());
    uint16_t out;
    memcpy(&out, image.getPixels(1), 2);
    EXPECT_EQ(out, (65535 + 65535 + 0 + 1 + 2) / 4);
}

TEST(MipMaps, FloatFilterAddsInItsOrder) {
    // Floats near 1e8 lie 8 apart. Adding 4 to 1e8 is therefore lost, and a plain left-to-right
    // sum ends at 0. Adding the two 4s first makes an 8 that survives, and 8 * 0.25 is 2.
    // Reordering the additions in the filter changes this result.
    float level0[4] = {1e8f, 4.0f, 4.0f, -1e8f}; // a, b, c, d of one 2x2 block
    Bytes bytes(reinterpret_cast<unsigned char *>(level0), reinterpret_cast<unsigned char *>(level0) + 16);
    Image image;
    image.loadFromMemory(mallocCopy(bytes), 2, 2, FORMAT_I32F, true, false);
    ASSERT_TRUE(image.createMipMaps());
    float out;
    memcpy(&out, image.getPixels(1), 4);
    // ((b + c) + d + a) * 0.25 keeps the 8 that a + b + c + d would lose.
    EXPECT_EQ(out, 2.0f);
}

TEST(MipMaps, RefusesCompressedAndUnfilteredFormats) {
    for (FORMAT format : {FORMAT_DXT5, FORMAT_DXT1, FORMAT_RGBA16F, FORMAT_D24}) {
        Bytes pixels(64, 3);
        Image image;
        image.loadFromMemory(mallocCopy(pixels), 4, 4, format, true, false);
        EXPECT_FALSE(image.createMipMaps()) << format;
        // A refusal leaves the image with the one level it had.
        EXPECT_EQ(image.getMipMapCount(), 1) << format;
    }
}

TEST(MipMaps, ABorrowedBlockIsCopiedNotGrown) {
    // Stack memory with room for level 0 alone: it can be neither reallocated nor freed, so the
    // chain has to go into a new block that the image then owns.
    unsigned char borrowed[16] = {4, 8, 12, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Image image;
    image.loadFromMemory(borrowed, 4, 4, FORMAT_I8, false, false);
    ASSERT_TRUE(image.createMipMaps());
    EXPECT_TRUE(image.getOwnsPixels());
    EXPECT_NE(image.getPixels(), borrowed);
    // 14 / 4 truncates to 3.
    EXPECT_EQ(image.getPixels(1)[0], (4 + 8 + 0 + 0 + 2) / 4);
}
