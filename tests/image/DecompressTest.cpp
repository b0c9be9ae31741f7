/*
 * Checks the decoding of compressed blocks to RGB8 or RGBA8 in two ways. Hand-made blocks, with
 * endpoints and indices chosen so that the result can be worked out on paper, pin down palettes,
 * rounding, channel order and the handling of small levels. Random blocks and a full sweep of
 * two-channel values are then decoded both by Image::decompress and by the scalar decoder, and the
 * bytes must agree on every level. The hand-made cases matter because the comparison alone would
 * miss a mistake common to both decoders.
 */
#include "image/Image.h"

#include "ImageTestUtil.h"
#include "ScalarImageOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

// A colour block with endpoints c0, c1 and every pixel on index `index`.
Bytes colourBlock(uint16_t c0, uint16_t c1, int index) {
    // 0x55 is 01 four times over, so multiplying copies a 2-bit index into all four pixels of a
    // row: index 2 gives 0xAA. The index must stay within 0 to 3.
    uint8_t row = uint8_t(index * 0x55);
    return {uint8_t(c0), uint8_t(c0 >> 8), uint8_t(c1), uint8_t(c1 >> 8), row, row, row, row};
}

// An interpolated channel block with every pixel on index `index`.
Bytes channelBlock(uint8_t a0, uint8_t a1, int index) {
    // Sixteen 3-bit indices make 48 bits, stored as six bytes with the lowest first. The last
    // shift is 45, so the index has to be widened to 64 bits before shifting.
    uint64_t bits = 0;
    for (int p = 0; p < 16; p++) bits |= uint64_t(index) << (3 * p);
    Bytes b = {a0, a1};
    for (int i = 0; i < 6; i++) b.push_back(uint8_t(bits >> (8 * i)));
    return b;
}

// One pixel is enough where all sixteen share an index. The result has 3 or 4 bytes, depending on
// the format decompress leaves in the image.
Bytes decodeFirstPixel(FORMAT format, const Bytes &block, bool rgbOrder = true) {
    Image image;
    image.loadFromMemory(mallocCopy(block), 4, 4, format, true, false);
    EXPECT_TRUE(image.decompress(rgbOrder));
    return levelBytes(image.getPixels(), getChannelCount(image.getFormat()));
}

Bytes concat(const Bytes &a, const Bytes &b) {
    Bytes r = a;
    append(r, b);
    return r;
}

} // namespace

TEST(Decompress, ColourBlocks) {
    // Five-bit channels are shifted left by three without filling the low bits, so full red is
    // 248, not 255. Thirds are rounded to nearest: 2 * 248 / 3 = 165.3 gives 165 and 248 / 3 =
    // 82.7 gives 83. In DXT1, c0 > c1 selects four colours; otherwise index 2 is the midpoint,
    // 124, and index 3 is black.
    struct Case {
        const char *what;
        FORMAT format;
        uint16_t c0, c1;
        int index;
        Bytes rgb;
    } cases[] = {
        {"four colours, index 0", FORMAT_DXT1, 0xF800, 0x001F, 0, {248, 0, 0}},
        {"four colours, index 2", FORMAT_DXT1, 0xF800, 0x001F, 2, {165, 0, 83}},
        {"four colours, index 3", FORMAT_DXT1, 0xF800, 0x001F, 3, {83, 0, 165}},
        {"three colours, index 2", FORMAT_DXT1, 0x001F, 0xF800, 2, {124, 0, 124}},
        {"three colours, index 3 is black", FORMAT_DXT1, 0x001F, 0xF800, 3, {0, 0, 0}},
        {"equal endpoints are three colours", FORMAT_DXT1, 0x07E0, 0x07E0, 3, {0, 0, 0}},
        {"green expands by two bits", FORMAT_DXT1, 0x07E0, 0, 0, {0, 252, 0}},
        {"DXT3 is always four colours", FORMAT_DXT3, 0x001F, 0xF800, 2, {83, 0, 165}},
        {"DXT5 is always four colours", FORMAT_DXT5, 0x001F, 0xF800, 3, {165, 0, 83}},
    };
    for (const Case &c : cases) {
        Bytes block = colourBlock(c.c0, c.c1, c.index);
        // DXT3 and DXT5 blocks start with eight bytes of alpha, the colour half follows. Their
        // alpha is not looked at here.
        if (c.format != FORMAT_DXT1) block = concat(Bytes(8, 0), block);
        Bytes pixel = decodeFirstPixel(c.format, block);
        EXPECT_EQ(Bytes(pixel.begin(), pixel.begin() + 3), c.rgb) << c.what;
    }
    // Blue first when asked.
    EXPECT_EQ(decodeFirstPixel(FORMAT_DXT1, colourBlock(0xF800, 0x001F, 2), false), (Bytes{83, 0, 165}));
}

TEST(Decompress, AlphaBlocks) {
    // With a0 > a1 the palette steps in sevenths, cut down rather than rounded: index 2 is 6 * 255
    // / 7 = 218.6, so 218. Otherwise it steps in fifths, index 5 being 4 * 255 / 5 = 204, and
    // indices 6 and 7 are fixed at 0 and 255. Equal endpoints take the second form.
    struct Case {
        uint8_t a0, a1;
        int index, alpha;
    } cases[] = {
        {255, 0, 0, 255}, {255, 0, 1, 0},  {255, 0, 2, 218}, {255, 0, 7, 36},
        {0, 255, 2, 51},  {0, 255, 5, 204}, {0, 255, 6, 0},   {0, 255, 7, 255}, {100, 100, 4, 100},
    };
    for (const auto &c : cases) {
        Bytes pixel = decodeFirstPixel(FORMAT_DXT5, concat(channelBlock(c.a0, c.a1, c.index), colourBlock(0, 0, 0)));
        EXPECT_EQ(pixel[3], c.alpha) << int(c.a0) << " " << int(c.a1) << " index " << c.index;
    }
    // DXT3: four bits per pixel, leftmost pixel lowest, times 17.
    Bytes explicitAlpha = {0x5A, 0, 0, 0, 0, 0, 0, 0};
    Image image;
    image.loadFromMemory(mallocCopy(concat(explicitAlpha, colourBlock(0, 0, 0))), 4, 4, FORMAT_DXT3, true, false);
    ASSERT_TRUE(image.decompress(true));
    EXPECT_EQ(image.getFormat(), FORMAT_RGBA8);
    // Byte 0x5A holds pixel 0 in its low half, 0xA, and pixel 1 in its high half, 0x5. Times 17
    // maps 0 to 15 onto 0 to 255 exactly.
    EXPECT_EQ(image.getPixels()[3], 0xA * 17);
    EXPECT_EQ(image.getPixels()[7], 0x5 * 17);
    EXPECT_EQ(image.getPixels()[11], 0);
}

TEST(Decompress, TwoChannelNormals) {
    // z completes a unit vector, with bytes mapped to -1..1 by v / 127.5 - 1. For 200 and 60 that
    // is 0.569 and -0.529, so z is 0.630, or 207.8 as a byte, cut to 207. At (0, 0) the two are
    // already longer than 1, and z is held at 0, which gives 127.
    struct Case {
        int x, y, z;
    } cases[] = {{127, 127, 254}, {255, 127, 127}, {128, 128, 254}, {0, 0, 127}, {200, 60, 207}};
    for (const Case &c : cases) {
        // The second half is x, the first half y.
        Bytes block = concat(channelBlock(uint8_t(c.y), 0, 0), channelBlock(uint8_t(c.x), 0, 0));
        Bytes pixel = decodeFirstPixel(FORMAT_ATI2, block);
        EXPECT_EQ(pixel, (Bytes{uint8_t(c.x), uint8_t(c.y), uint8_t(c.z)})) << c.x << "," << c.y;
        Bytes swapped = decodeFirstPixel(FORMAT_ATI2, block, false);
        EXPECT_EQ(swapped, (Bytes{uint8_t(c.z), uint8_t(c.y), uint8_t(c.x)})) << c.x << "," << c.y;
    }
}

TEST(Decompress, SmallLevelsWriteOnlyTheirPixelsAndEveryLevelIsDecoded) {
    // A 2x2 DXT1 level: one block, four pixels of RGB8.
    Image image;
    Bytes block = colourBlock(0xF800, 0x001F, 0);
    // Byte 4 holds the first row, two bits a pixel from the lowest, so 0x04 puts 01 on the second
    // pixel alone. Its blue must land at bytes 3 to 5, with the next row following at once at byte
    // 6.
    block[4] = 0x04; // pixel (1, 0) on index 1
    image.loadFromMemory(mallocCopy(block), 2, 2, FORMAT_DXT1, true, false);
    ASSERT_TRUE(image.decompress(true));
    EXPECT_EQ(image.getFormat(), FORMAT_RGB8);
    EXPECT_EQ(image.getMipMappedSize(0, 1), 12u);
    EXPECT_EQ(levelBytes(image.getPixels(), 12), (Bytes{248, 0, 0, 0, 0, 248, 248, 0, 0, 248, 0, 0}));

    // 8x4 with its chain of 4 levels: 2 + 1 + 1 + 1 blocks.
    Bytes chain;
    // One solid colour per block tells the levels apart: red and green fill level 0, then each
    // smaller level has its own.
    for (uint16_t c : {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0841}) append(chain, colourBlock(c, 0, 0));
    image.loadFromMemory(mallocCopy(chain), 8, 4, FORMAT_DXT1, true, true);
    ASSERT_EQ(image.getMipMapCount(), 4);
    ASSERT_TRUE(image.decompress(true));
    EXPECT_EQ(image.getMipMappedSize(0, 4), 3u * (32 + 8 + 2 + 1));
    // Pixel 4 of the top row is the first one of the second block, hence green.
    EXPECT_EQ(levelBytes(image.getPixels(0) + 4 * 3, 3), (Bytes{0, 252, 0}));
    EXPECT_EQ(levelBytes(image.getPixels(1), 3), (Bytes{0, 0, 248}));
    EXPECT_EQ(levelBytes(image.getPixels(2), 3), (Bytes{248, 252, 248}));
    EXPECT_EQ(levelBytes(image.getPixels(3), 3), (Bytes{8, 8, 8}));
}

TEST(Decompress, LeavesUncompressedImagesAlone) {
    Bytes pixels = randomBytes(12, 13);
    Image image;
    image.loadFromMemory(mallocCopy(pixels), 2, 2, FORMAT_RGB8, true, false);
    EXPECT_TRUE(image.decompress(true));
    EXPECT_EQ(image.getFormat(), FORMAT_RGB8);
    EXPECT_EQ(levelBytes(image.getPixels(), 12), pixels);
}

namespace {

// Every level of a chain decoded by Image::decompress and by the scalar decoder.
void expectScalarBytes(FORMAT format, const Bytes &blocks, int w, int h, bool chain, bool rgbOrder, const char *what) {
    Image image;
    image.loadFromMemory(mallocCopy(blocks), w, h, format, true, chain);
    // Never decoded, so it keeps the compressed format. The offsets of the levels inside blocks
    // must come from here, since image reports sizes of decoded pixels after decompress.
    Image sizing;
    sizing.loadFromMemory(nullptr, w, h, format, false, chain);
    ASSERT_TRUE(image.decompress(rgbOrder));
    int c = getChannelCount(image.getFormat());
    for (int l = 0; l < image.getMipMapCount(); l++) {
        int lw = image.getWidth(l), lh = image.getHeight(l);
        Bytes expected(size_t(lw) * lh * c);
        scalar::decodeLevel(format, blocks.data() + sizing.getMipMappedSize(0, l), expected.data(), lw, lh, rgbOrder);
        ASSERT_EQ(levelBytes(image.getPixels(l), expected.size()), expected)
            << what << " format " << format << " rgbOrder " << rgbOrder << " level " << l << " of " << w << "x" << h;
    }
}

} // namespace

TEST(Decompress, RandomBlocksGiveTheScalarDecodersBytesInEitherOrder) {
    // Besides whole blocks, the sizes include edges that cut a block (7 x 5, 1 x 1) and chains
    // whose levels shrink below one (36 x 20, 2 x 9).
    struct Case {
        int w, h;
        bool chain;
    } sizes[] = {{64, 64, false}, {36, 20, true}, {7, 5, false}, {1, 1, false}, {2, 9, true}, {128, 4, false}};
    uint32_t seed = 1;
    for (FORMAT format : {FORMAT_DXT1, FORMAT_DXT3, FORMAT_DXT5, FORMAT_ATI2}) {
        for (const Case &s : sizes) {
            Image sizing;
            sizing.loadFromMemory(nullptr, s.w, s.h, format, false, s.chain);
            // Every case gets the next seed, starting from 1, so the blocks differ between cases
            // but a failure repeats on the next run.
            Bytes blocks = randomBytes(sizing.getMipMappedSize(0, sizing.getMipMapCount()), seed++);
            for (bool rgbOrder : {true, false}) expectScalarBytes(format, blocks, s.w, s.h, s.chain, rgbOrder, "random");
        }
    }
}

TEST(Decompress, EveryTwoChannelPairGetsTheScalarDecodersZ) {
    // Block (i, j) has x endpoints 2i, 2i + 1 and y endpoints 2j, 2j + 1, and its
    // pixels take all four pairings of them: 128 x 128 blocks hold every x, y.
    const int blocksPerSide = 128, side = 4 * blocksPerSide;
    Bytes blocks;
    for (int j = 0; j < blocksPerSide; j++) {
        for (int i = 0; i < blocksPerSide; i++) {
            // Indices 0 and 1 in the patterns 0011 and 0101 across the pixels.
            uint64_t yIndices = 0, xIndices = 0;
            // Pixels 0 to 3 get the (y, x) indices 00, 01, 10, 11, and each later group of four
            // repeats them, so one block shows all four pairings.
            for (int p = 0; p < 16; p++) {
                yIndices |= uint64_t(p >> 1 & 1) << (3 * p);
                xIndices |= uint64_t(p & 1) << (3 * p);
            }
            // y goes first, as the first half of an ATI2 block. For i = 100 and j = 30 the halves
            // hold y 61, 60 and x 201, 200; pixel 0 is then (201, 61) and pixel 3 is (200, 60).
            for (auto [a, bits] : {std::pair{2 * j, yIndices}, std::pair{2 * i, xIndices}}) {
                // a0 > a1 in the first byte would select the other palette; both
                // values sit at indices 0 and 1 either way.
                blocks.push_back(uint8_t(a + 1));
                blocks.push_back(uint8_t(a));
                for (int k = 0; k < 6; k++) blocks.push_back(uint8_t(bits >> (8 * k)));
            }
        }
    }
    for (bool rgbOrder : {true, false}) expectScalarBytes(FORMAT_ATI2, blocks, side, side, false, rgbOrder, "every pair");
}
