/*
 * Checks the two conversions that change an image's format in place: heights to normals, and
 * colour to grey. Small maps have their expected bytes written out, and larger ones are compared
 * level by level with the plain implementation in the scalar namespace. Since the comparison is
 * exact, the precision of fastInvSqrt is part of the expected output and has a test of its own.
 */
#include "image/Image.h"

#include "ImageTestUtil.h"
#include "ScalarImageOps.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(NormalMap, FastInverseSquareRoot) {
    // The exact root would give 1044480 / 256 = 4080. The value 4073 pins the approximation's own
    // small error, so a more precise replacement fails here as well.
    EXPECT_EQ(int(fastInvSqrt(65536.0f) * 1044480.0), 4073);
    for (float x : {1.0f, 2.0f, 1000.0f, 65536.0f + 1020.0f * 1020.0f * 2}) {
        EXPECT_NEAR(fastInvSqrt(x) * std::sqrt(x), 1.0f, 0.002f) << x;
    }
}

TEST(NormalMap, SlopesWrapAroundTheEdges) {
    // One raised corner of a 3x3 map: its neighbours across the edges lean away from it.
    Bytes heights = {255, 0, 0, 0, 0, 0, 0, 0, 0};
    // The pixel right of the raised corner gets x = 241. The pixel at the far end of the row meets
    // the corner across the edge and gets the opposite lean, x = 13. The corner itself comes out
    // flat, 127, 127, 254, because its own height does not enter its slope.
    Image image;
    image.loadFromMemory(mallocCopy(heights), 3, 3, FORMAT_I8, true, false);
    ASSERT_TRUE(image.toNormalMap(true, false));
    EXPECT_EQ(image.getFormat(), FORMAT_RGB8);
    Bytes expected = {127, 127, 254, 241, 127, 184, 13, 127, 184, 127, 241, 184, 200, 200,
                      201, 54,  200, 201, 127, 13,  184, 200, 54, 201, 54,  54,  201};
    EXPECT_EQ(levelBytes(image.getPixels(), 27), expected);

    // A single row tiles onto itself vertically.
    image.loadFromMemory(mallocCopy({0, 0, 0, 255}), 4, 1, FORMAT_I8, true, false);
    // Without rgbOrder z is stored first and x third, and keepHeight puts the source height in the
    // fourth byte. Pixel 0 has the 255 on its left across the edge, giving x = 251; pixel 2 has it
    // on its right, giving x = 3.
    ASSERT_TRUE(image.toNormalMap(false, true));
    EXPECT_EQ(image.getFormat(), FORMAT_RGBA8);
    EXPECT_EQ(levelBytes(image.getPixels(), 16), (Bytes{158, 127, 251, 0, 254, 127, 127, 0, 158, 127, 3, 0, 254, 127, 127, 255}));
}

TEST(NormalMap, FlatMapsPointStraightUpOnEveryLevel) {
    Image image;
    // 5461 is the pixel count of the whole chain: 4096 + 1024 + 256 + 64 + 16 + 4 + 1.
    image.loadFromMemory(mallocCopy(Bytes(5461, 90)), 64, 64, FORMAT_I8, true, true);
    ASSERT_TRUE(image.toNormalMap(true, true));
    EXPECT_EQ(image.getMipMapCount(), 7);
    for (int l = 0; l < 7; l++) {
        EXPECT_EQ(levelBytes(image.getPixels(l), 4), (Bytes{127, 127, 254, 90})) << "level " << l;
    }
}

TEST(NormalMap, EveryLevelGetsTheScalarFiltersBytes) {
    struct Case {
        int w, h;
        bool chain;
    } sizes[] = {{64, 64, true}, {37, 5, false}, {1, 1, false}, {2, 3, false}, {200, 2, true}, {3, 130, false}};
    for (const Case &s : sizes) {
        // Holds no pixels; it serves only to work out sizes and level offsets of the one-byte
        // source chain.
        Image sizing;
        sizing.loadFromMemory(nullptr, s.w, s.h, FORMAT_I8, false, s.chain);
        size_t n = sizing.getMipMappedSize(0, sizing.getMipMapCount());
        // Random heights, and a checkerboard of 0 and 255 for the steepest slopes.
        Bytes checker(n);
        for (size_t i = 0; i < n; i++) checker[i] = (i + i / size_t(s.w)) % 2 ? 255 : 0;
        for (const Bytes &heights : {randomBytes(n, uint32_t(s.w * 3 + s.h)), checker}) {
            for (bool rgbOrder : {true, false}) {
                for (bool keepHeight : {true, false}) {
                    Image image;
                    image.loadFromMemory(mallocCopy(heights), s.w, s.h, FORMAT_I8, true, s.chain);
                    ASSERT_TRUE(image.toNormalMap(rgbOrder, keepHeight));
                    int c = keepHeight ? 4 : 3;
                    for (int l = 0; l < image.getMipMapCount(); l++) {
                        int lw = image.getWidth(l), lh = image.getHeight(l);
                        Bytes expected(size_t(lw) * lh * c);
                        // Heights are read from the untouched source, since toNormalMap has
                        // already replaced the image's own pixels. The offset comes from sizing
                        // because the converted image has 3 or 4 bytes per pixel and its levels
                        // start elsewhere.
                        scalar::normalLevel(heights.data() + sizing.getMipMappedSize(0, l), expected.data(), lw, lh, c,
                                            rgbOrder);
                        ASSERT_EQ(levelBytes(image.getPixels(l), expected.size()), expected)
                            << s.w << "x" << s.h << " level " << l << " rgbOrder " << rgbOrder << " keepHeight "
                            << keepHeight;
                    }
                }
            }
        }
    }
}

TEST(NormalMap, OnlyFromIntensity) {
    Image image;
    image.loadFromMemory(mallocCopy(Bytes(12)), 2, 2, FORMAT_RGB8, true, false);
    EXPECT_FALSE(image.toNormalMap(true, false));
    // The refused picture keeps its format.
    EXPECT_EQ(image.getFormat(), FORMAT_RGB8);
}

TEST(GrayScale, WeightsInEitherByteOrder) {
    // Full red, green and blue give 77, 150 and 28, which add up to the 255 of white. The same
    // bytes 255, 0, 0 count as red or as blue depending on rgbOrder. The pixel 1, 1, 1 must stay
    // 1, so rounding may not darken it to 0.
    struct Case {
        Bytes pixel;
        bool rgbOrder;
        int grey;
    } cases[] = {
        {{255, 0, 0}, true, 77},  {{255, 0, 0}, false, 28}, {{0, 0, 255}, false, 77},
        {{0, 255, 0}, true, 150}, {{255, 255, 255}, true, 255}, {{1, 1, 1}, true, 1},
    };
    for (const Case &c : cases) {
        Image image;
        image.loadFromMemory(mallocCopy(c.pixel), 1, 1, FORMAT_RGB8, true, false);
        ASSERT_TRUE(image.toGrayScale(c.rgbOrder, true));
        EXPECT_EQ(image.getFormat(), FORMAT_I8);
        EXPECT_EQ(image.getPixels()[0], c.grey) << int(c.pixel[0]) << "," << int(c.pixel[1]) << "," << int(c.pixel[2]);
    }
}

TEST(GrayScale, EveryLevelAndAlphaDropped) {
    // A 2x2 RGBA chain: 4 + 1 pixels, packed into 5 bytes from the start.
    Bytes chain = {255, 0, 0, 9, 0, 255, 0, 9, 0, 0, 255, 9, 255, 255, 255, 9, 10, 10, 10, 9};
    Image image;
    image.loadFromMemory(mallocCopy(chain), 2, 2, FORMAT_RGBA8, true, true);
    ASSERT_TRUE(image.toGrayScale(true, true));
    EXPECT_EQ(levelBytes(image.getPixels(), 5), (Bytes{77, 150, 28, 255, 10}));
    // Level 1 follows directly after the four grey bytes of level 0; its old offset of 16 must not
    // be kept.
    EXPECT_EQ(image.getPixels(1), image.getPixels() + 4);

    Image dxt;
    // One 8-byte block covers the 4x4 pixels. Neither block-compressed nor intensity-alpha data
    // can be turned into grey.
    dxt.loadFromMemory(mallocCopy(Bytes(8)), 4, 4, FORMAT_DXT1, true, false);
    EXPECT_FALSE(dxt.toGrayScale(true, true));
    Image ia;
    ia.loadFromMemory(mallocCopy(Bytes(8)), 2, 2, FORMAT_IA8, true, false);
    EXPECT_FALSE(ia.toGrayScale(true, true));
}
