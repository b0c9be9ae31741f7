/*
 * Checks the size arithmetic of formats and mipmap chains, and who releases a pixel block, without
 * touching a file. Tables of cases drive the format queries, chain sizes and level counts. Images
 * are filled through loadFromMemory, with a null block where the dimensions alone matter. Its last
 * two arguments say whether the Image owns the block and whether the block holds a whole chain, so
 * blocks handed over come from malloc and a borrowed one may sit on the stack.
 */
#include "image/Image.h"

#include "ImageTestUtil.h"

#include <gtest/gtest.h>

TEST(Format, ChannelsBytesAndClasses) {
    struct Case {
        // The format is an int so that the table can hold 24 and -1, which name no format and must
        // give zeros. Compressed formats have a size per block and none per pixel.
        int format, channels, bytesPerPixel, bytesPerBlock;
        bool compressed, isFloat;
    } cases[] = {
        {FORMAT_NONE, 0, 0, 0, false, false},    {FORMAT_I8, 1, 1, 0, false, false},
        {FORMAT_IA8, 2, 2, 0, false, false},     {FORMAT_RGB8, 3, 3, 0, false, false},
        {FORMAT_RGBA16, 4, 8, 0, false, false},  {FORMAT_I16F, 1, 2, 0, false, true},
        {FORMAT_RGBA16F, 4, 8, 0, false, true},  {FORMAT_RGBA32F, 4, 16, 0, false, true},
        {FORMAT_RGB565, 3, 2, 0, false, false},  {FORMAT_DXT1, 3, 0, 8, true, false},
        {FORMAT_DXT3, 4, 0, 16, true, false},    {FORMAT_ATI2, 2, 0, 16, true, false},
        {FORMAT_D24, 1, 3, 0, false, false},     {24, 0, 0, 0, false, false},
        {-1, 0, 0, 0, false, false},
    };
    for (const Case &c : cases) {
        FORMAT f = FORMAT(c.format);
        EXPECT_EQ(getChannelCount(f), c.channels) << c.format;
        EXPECT_EQ(getBytesPerPixel(f), c.bytesPerPixel) << c.format;
        EXPECT_EQ(getBytesPerBlock(f), c.bytesPerBlock) << c.format;
        EXPECT_EQ(isCompressedFormat(f), c.compressed) << c.format;
        EXPECT_EQ(isFloatFormat(f), c.isFloat) << c.format;
    }
}

// Sides halve rounding down and stop at 1, so 5 x 3 gives 15 + 2 + 1 texels. Blocks do not shrink:
// DXT1 at 8 x 8 takes 32 bytes, then 8 for each of the levels 4, 2 and 1, which makes 56.
TEST(Image, MipMappedSizes) {
    struct Case {
        int width, height;
        FORMAT format;
        int firstLevel, nLevels;
        unsigned bytes;
    } cases[] = {
        {256, 256, FORMAT_RGBA8, 0, 9, 4 * 87381},
        {256, 256, FORMAT_RGBA8, 0, ALL_MIPMAPS, 4 * 87381},
        {256, 256, FORMAT_RGBA8, 0, 1, 262144},
        {256, 256, FORMAT_RGBA8, 1, 1, 65536},
        {64, 64, FORMAT_I8, 0, ALL_MIPMAPS, 5461},
        {8, 8, FORMAT_DXT1, 0, 4, 56},
        {8, 8, FORMAT_DXT5, 0, 4, 112},
        {2, 2, FORMAT_DXT1, 0, 1, 8}, // a partial block counts whole
        {1, 1, FORMAT_RGB8, 0, ALL_MIPMAPS, 3},
        {4, 1, FORMAT_I8, 0, ALL_MIPMAPS, 4 + 2 + 1},
        {1, 8, FORMAT_RGB565, 0, ALL_MIPMAPS, 2 * (8 + 4 + 2 + 1)},
        {5, 3, FORMAT_I8, 0, ALL_MIPMAPS, 15 + 2 + 1},
        {256, 256, FORMAT(30), 0, 9, 0},
        {256, 256, FORMAT_RGBA8, 40, 1, 4}, // far past the chain: one pixel
    };
    for (const Case &c : cases) {
        Image image;
        image.loadFromMemory(nullptr, c.width, c.height, c.format, true, false);
        EXPECT_EQ(image.getMipMappedSize(c.firstLevel, c.nLevels), c.bytes)
            << c.width << "x" << c.height << " format " << c.format << " from " << c.firstLevel;
    }
}

// The longer side sets the count: 300, 150, 75, 37, 18, 9, 4, 2, 1 makes 9 levels. An empty image
// has none.
TEST(Image, MipMapCountAndLevelDimensions) {
    struct Case {
        int width, height, count;
    } cases[] = {{256, 256, 9}, {1, 1, 1}, {0, 0, 0}, {4, 1, 3}, {1, 300, 9}, {100, 60, 7}};
    for (const Case &c : cases) {
        Image image;
        image.loadFromMemory(nullptr, c.width, c.height, FORMAT_I8, true, false);
        EXPECT_EQ(image.getMipMapCountFromDimensions(), c.count) << c.width << "x" << c.height;
    }
    Image image;
    image.loadFromMemory(nullptr, 4, 1, FORMAT_I8, true, true);
    EXPECT_EQ(image.getWidth(1), 2);
    EXPECT_EQ(image.getHeight(1), 1);
    EXPECT_EQ(image.getWidth(2), 1);
    // A level far past the end still has a width of 1, not 0.
    EXPECT_EQ(image.getWidth(31), 1);
    EXPECT_EQ(image.getPixelCount(), 7u);
}

// Level 6 starts after 4096 + 1024 + 256 + 64 + 16 + 4 = 5460 bytes and is the last byte of the
// block. The Image owns the block, so the test must not free it.
TEST(Image, LevelAddressesEndAfterTheLastLevel) {
    auto *block = static_cast<unsigned char *>(malloc(5461));
    Image image;
    EXPECT_EQ(image.loadFromMemory(block, 64, 64, FORMAT_I8, true, true), 7);
    EXPECT_EQ(image.getPixels(0), block);
    EXPECT_EQ(image.getPixels(1), block + 4096);
    EXPECT_EQ(image.getPixels(6), block + 5460);
    EXPECT_EQ(image.getPixels(7), nullptr);
    EXPECT_EQ(image.getPixels(-1), nullptr);
}

TEST(Image, FreeLeavesABorrowedBlockAlone) {
    unsigned char borrowed[16] = {1, 2, 3};
    Image image;
    EXPECT_EQ(image.loadFromMemory(borrowed, 2, 2, FORMAT_RGBA8, false, false), 1);
    EXPECT_FALSE(image.getOwnsPixels());
    image.free();
    EXPECT_EQ(image.getPixels(), nullptr);
    // After free the Image is back in its owning state, even though it had borrowed.
    EXPECT_TRUE(image.getOwnsPixels());
    EXPECT_EQ(borrowed[2], 3);

    // Reloading a borrowing Image does not release the borrowed block either
    // (AddressSanitizer would report a bad free).
    image.loadFromMemory(borrowed, 2, 2, FORMAT_RGBA8, false, false);
    image.loadFromMemory(mallocCopy(Bytes(16)), 2, 2, FORMAT_RGBA8, true, false);
    image.clear();
    EXPECT_EQ(image.getMipMapCount(), 0);
    EXPECT_EQ(image.getFormat(), FORMAT_NONE);
}
