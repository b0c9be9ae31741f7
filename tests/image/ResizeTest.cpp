/*
 * Checks Image::resize in two ways: against small results written out as numbers, and against the
 * plain resampler in the scalar namespace over many sizes, channel counts and patterns. Both
 * comparisons are exact to the byte, so a faster implementation has to keep the same fixed-point
 * rounding. Other tests cover the loss of lower levels and the requests that are refused. Most
 * successful resizes go through the helper resized.
 */
#include "image/Image.h"

#include "ImageTestUtil.h"
#include "ScalarImageOps.h"

#include <gtest/gtest.h>

namespace {

// Resizes a copy of source and returns the new pixels, checking size and level count on the way.
// It returns a value, so its checks have to be EXPECT.
Bytes resized(const Bytes &source, int w, int h, FORMAT format, int newW, int newH, int method) {
    Image image;
    image.loadFromMemory(mallocCopy(source), w, h, format, true, false);
    EXPECT_TRUE(image.resize(newW, newH, method));
    EXPECT_EQ(image.getWidth(), newW);
    EXPECT_EQ(image.getHeight(), newH);
    EXPECT_EQ(image.getMipMapCount(), 1);
    return levelBytes(image.getPixels(), size_t(newW) * newH * getBytesPerPixel(format));
}

} // namespace

TEST(Resize, FixedPointResults) {
    Bytes checker(16);
    for (int i = 0; i < 16; i++) checker[i] = (i % 4 + i / 4) % 2 ? 255 : 0;
    // Corners map to corners: 3 columns to 4 gives steps of 2/3, and 10 + 10 * 2/3 is cut to 16.
    // The last column is reached exactly, but the last row is blended at 255/256, so 255 becomes
    // 254 and, in the width 1 case, 4 becomes 3. The ramp's 37 fits cubic weights of -1/8, 5/8,
    // 5/8, -1/8 with the edge value repeated: 62.5 - 25 = 37.5, cut off.
    struct Case {
        const char *what;
        Bytes source;
        int w, h, newW, newH, method;
        Bytes expected;
    } cases[] = {
        {"nearest 3x3 to 5x5 repeats columns 0, 0, 1, 1, 2",
         {1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, 3, 5, 5, RESIZE_NEAREST,
         {1, 1, 2, 2, 3, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 4, 4, 5, 5, 6, 7, 7, 8, 8, 9}},
        {"a width of 1 samples column 0", {1, 2, 3, 4, 5, 6}, 3, 2, 1, 2, RESIZE_BILINEAR, {1, 3}},
        {"bilinear halfway", {0, 255}, 2, 1, 3, 1, RESIZE_BILINEAR, {0, 127, 255}},
        {"bilinear last row stops at 255/256", {0, 255}, 1, 2, 1, 2, RESIZE_BILINEAR, {0, 254}},
        {"bilinear 3x2 to 4x3", {10, 20, 30, 40, 50, 60}, 3, 2, 4, 3, RESIZE_BILINEAR,
         {10, 16, 23, 30, 25, 31, 38, 45, 39, 46, 53, 59}},
        {"bicubic ramp", {0, 100, 200, 255}, 4, 1, 7, 1, RESIZE_BICUBIC, {0, 37, 100, 155, 200, 240, 255}},
        {"bicubic overshoot is clamped", checker, 4, 4, 6, 5, RESIZE_BICUBIC,
         {0,   187, 229, 27,  64,  255, 227, 80,  47,  205, 176, 27,  127, 127, 127,
          127, 127, 127, 27,  173, 206, 48,  77,  227, 255, 67,  25,  227, 190, 0}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(resized(c.source, c.w, c.h, FORMAT_I8, c.newW, c.newH, c.method), c.expected) << c.what;
    }
    // Shrinking skips source rows, so each output row may need all-new ones.
    Bytes slopes(64);
    for (int i = 0; i < 64; i++) slopes[i] = uint8_t((i % 8 * 37 + i / 8 * 91) % 256);
    EXPECT_EQ(resized(slopes, 8, 8, FORMAT_I8, 3, 4, RESIZE_BICUBIC),
              (Bytes{0, 129, 3, 134, 58, 137, 199, 68, 202, 125, 126, 128}));
}

TEST(Resize, EveryChannelIsResampled) {
    // Two RGBA pixels, halfway between them in every channel.
    Bytes out = resized({0, 10, 200, 255, 255, 30, 0, 55}, 2, 1, FORMAT_RGBA8, 3, 1, RESIZE_BILINEAR);
    // Bytes 4 to 7 are the middle one of three pixels. Each channel is the mean of its two
    // sources, rounded down: 127, 20, 100 and 155.
    EXPECT_EQ(Bytes(out.begin() + 4, out.begin() + 8), (Bytes{127, 20, 100, 155}));
}

TEST(Resize, DropsTheLowerLevels) {
    Image image;
    // The RGB8 chain takes (16 + 4 + 1) * 3 = 63 bytes, so the 96 given here are enough.
    image.loadFromMemory(mallocCopy(randomBytes(4 * 4 * 3 * 2, 14)), 4, 4, FORMAT_RGB8, true, true);
    ASSERT_EQ(image.getMipMapCount(), 3);
    ASSERT_TRUE(image.resize(8, 2, RESIZE_BICUBIC));
    // An 8x2 picture could have four levels, but the old ones no longer match the new size and
    // none are made in their place. Callers that want a chain must build it after resizing.
    EXPECT_EQ(image.getMipMapCount(), 1);
    EXPECT_EQ(image.getPixels(1), nullptr);
}

TEST(Resize, RefusesWhatItCannotResample) {
    struct Case {
        const char *what;
        FORMAT format;
        int newW, newH, method;
    } cases[] = {
        {"compressed", FORMAT_DXT1, 8, 8, RESIZE_BILINEAR}, {"half float", FORMAT_RGBA16F, 8, 8, RESIZE_NEAREST},
        {"packed", FORMAT_RGB565, 8, 8, RESIZE_NEAREST},    {"unknown method", FORMAT_RGB8, 8, 8, 3},
        {"zero width", FORMAT_RGB8, 0, 8, RESIZE_NEAREST},   {"negative height", FORMAT_I8, 8, -1, RESIZE_NEAREST},
        {"past the longest side", FORMAT_I8, 16385, 1, RESIZE_NEAREST},
    };
    for (const Case &c : cases) {
        // 128 bytes, enough for 4x4 pixels in the widest format listed, the half float one with 8
        // bytes per pixel.
        Bytes pixels = randomBytes(4 * 4 * 8, 15);
        Image image;
        image.loadFromMemory(mallocCopy(pixels), 4, 4, c.format, true, false);
        EXPECT_FALSE(image.resize(c.newW, c.newH, c.method)) << c.what;
        // A refused resize leaves size, format and pixels as they were. This differs from a failed
        // loadImage, which empties the image.
        EXPECT_EQ(image.getWidth(), 4) << c.what;
        EXPECT_EQ(image.getFormat(), c.format) << c.what;
        EXPECT_EQ(levelBytes(image.getPixels(), 16), Bytes(pixels.begin(), pixels.begin() + 16)) << c.what;
    }
}

TEST(Resize, EveryMethodGivesTheScalarResamplersBytes) {
    // Random pictures, and the full-swing patterns that make the cubic
    // overshoot most: a checkerboard and single bright columns and rows.
    auto pattern = [](int w, int h, int c, int kind) {
        Bytes b = randomBytes(size_t(w) * h * c, uint32_t(w * 31 + h * 7 + c));
        // Kind 0 skips the loop and keeps the random bytes, kind 1 is the checkerboard, and kind 2
        // lights the columns and rows whose index is 1 modulo 3. All channels of a pixel get the
        // same value.
        for (int y = 0; y < h && kind; y++) {
            for (int x = 0; x < w; x++) {
                bool on = kind == 1 ? (x + y) % 2 : x % 3 == 1 || y % 3 == 1;
                for (int k = 0; k < c; k++) b[(size_t(y) * w + x) * c + k] = on ? 255 : 0;
            }
        }
        return b;
    };
    struct Case {
        // Covers growing, shrinking and both at once, including a single row, a single pixel and a
        // target one column wide, where a step between columns cannot be derived from the new
        // width minus 1.
        int w, h, newW, newH;
    } sizes[] = {{37, 29, 64, 64}, {64, 64, 13, 50}, {5, 1, 17, 3}, {1, 1, 4, 4}, {300, 7, 1, 9}, {16, 16, 33, 31}};
    for (int c = 1; c <= 4; c++) {
        for (const Case &s : sizes) {
            for (int kind = 0; kind < 3; kind++) {
                Bytes source = pattern(s.w, s.h, c, kind);
                for (int method : {RESIZE_NEAREST, RESIZE_BILINEAR, RESIZE_BICUBIC}) {
                    Bytes expected(size_t(s.newW) * s.newH * c);
                    scalar::resize(source.data(), s.w, s.h, c, expected.data(), s.newW, s.newH, method);
                    // The cast relies on the formats with one to four 8-bit channels following
                    // each other from FORMAT_I8. An enumerator inserted between them would pair
                    // the source with the wrong pixel size.
                    ASSERT_EQ(resized(source, s.w, s.h, FORMAT(FORMAT_I8 + c - 1), s.newW, s.newH, method), expected)
                        << "method " << method << ", " << c << " channels, pattern " << kind << ", " << s.w << "x"
                        << s.h << " to " << s.newW << "x" << s.newH;
                }
            }
        }
    }
}
