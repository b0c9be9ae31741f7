#include "image/Image.h"

#include "ImageTestUtil.h"

#include <gtest/gtest.h>

namespace {

Bytes bmpHeaders(int width, int height, int bits, uint32_t compression = 0) {
    Bytes h(54, 0);
    h[0] = 'B';
    h[1] = 'M';
    put32(h, 14, 40);
    put32(h, 18, uint32_t(width));
    put32(h, 22, uint32_t(height));
    put16(h, 26, 1);
    put16(h, 28, bits);
    put32(h, 30, compression);
    return h;
}

Bytes bmp(const Bytes &headers, const Bytes &data) {
    Bytes f = headers;
    append(f, data);
    return f;
}

} // namespace

TEST(BMPReader, SkipsRowPaddingAndFlipsRows) {
    // 5x2 at 24 bits: rows of 15 bytes and one byte of padding, bottom row first.
    Bytes bottom = randomBytes(15, 5), top = randomBytes(15, 6);
    Bytes data = bottom;
    data.push_back(0xEE);
    append(data, top);
    data.push_back(0xEE);
    Bytes file = bmp(bmpHeaders(5, 2, 24), data);
    Image image;
    ASSERT_TRUE(image.readBMP(file.data(), file.size(), false, false));
    EXPECT_EQ(image.getFormat(), FORMAT_RGB8);
    EXPECT_EQ(image.getWidth(), 5);
    Bytes expected = top;
    append(expected, bottom);
    EXPECT_EQ(levelBytes(image.getPixels(), 30), expected);

    // The pad after the last row may be missing.
    file.pop_back();
    EXPECT_TRUE(image.readBMP(file.data(), file.size(), false, false));
}

TEST(BMPReader, ThirtyTwoBitsKeepAlphaAndSwapWhenAsked) {
    Bytes file = bmp(bmpHeaders(1, 1, 32), {1, 2, 3, 4});
    Image image;
    ASSERT_TRUE(image.readBMP(file.data(), file.size(), true, false));
    EXPECT_EQ(image.getFormat(), FORMAT_RGBA8);
    EXPECT_EQ(levelBytes(image.getPixels(), 4), (Bytes{3, 2, 1, 4}));
}

TEST(BMPReader, EightBitsThroughThePalette) {
    Bytes palette(1024);
    for (int i = 0; i < 256; i++) palette[4 * i] = uint8_t(i), palette[4 * i + 1] = 1, palette[4 * i + 2] = 2;
    Bytes file = bmp(bmpHeaders(3, 1, 8), palette);
    append(file, {9, 0, 255, 0});
    Image image;
    ASSERT_TRUE(image.readBMP(file.data(), file.size(), true, false));
    EXPECT_EQ(image.getFormat(), FORMAT_RGB8);
    EXPECT_EQ(levelBytes(image.getPixels(), 9), (Bytes{2, 1, 9, 2, 1, 0, 2, 1, 255}));
    ASSERT_TRUE(image.readBMP(file.data(), file.size(), false, false));
    EXPECT_EQ(levelBytes(image.getPixels(), 3), (Bytes{9, 1, 2}));
}

TEST(BMPReader, RefusesWhatItCannotRead) {
    struct Case {
        const char *what;
        Bytes file;
    } cases[] = {
        {"not BM", [] { Bytes f = bmp(bmpHeaders(1, 1, 24), Bytes(4)); f[1] = 'A'; return f; }()},
        {"short headers", truncated(bmpHeaders(1, 1, 24), 40)},
        {"run-length 8 bits", bmp(bmpHeaders(1, 1, 8, 1), Bytes(1028))},
        {"16 bits", bmp(bmpHeaders(1, 1, 16), Bytes(4))},
        {"zero width", bmp(bmpHeaders(0, 1, 24), Bytes(4))},
        {"negative height", bmp(bmpHeaders(1, -1, 24), Bytes(4))},
        {"rows cut off", bmp(bmpHeaders(4, 4, 24), Bytes(4 * 4 * 3 - 1))},
        {"palette past the end", bmp(bmpHeaders(1, 1, 8), Bytes(1000))},
        {"width overflowing the row size", bmp(bmpHeaders(0x7FFFFFFF, 1, 32), Bytes(16))},
    };
    for (const Case &c : cases) {
        Image image;
        EXPECT_FALSE(image.readBMP(c.file.data(), c.file.size(), true, true)) << c.what;
        EXPECT_EQ(image.getPixels(), nullptr) << c.what;
    }
}

TEST(BMPWriter, SizesAndPadding) {
    TempDir dir;
    struct Case {
        FORMAT format;
        int width, height;
        uint32_t fileSize, offset, imageSize;
    } cases[] = {
        {FORMAT_RGB8, 5, 2, 86, 54, 32},
        {FORMAT_I8, 4, 4, 1094, 1078, 16},
        {FORMAT_RGBA8, 3, 1, 66, 54, 12},
    };
    for (const Case &c : cases) {
        Image image;
        int bytes = getBytesPerPixel(c.format);
        image.loadFromMemory(mallocCopy(Bytes(c.width * c.height * bytes, 0x55)), c.width, c.height, c.format, true,
                             false);
        ASSERT_TRUE(image.saveBMP(dir.file("s.bmp").c_str(), true));
        Bytes f = readBytes(dir.file("s.bmp"));
        ASSERT_EQ(f.size(), c.fileSize) << c.format;
        EXPECT_EQ(get32(f, 2), c.fileSize);
        EXPECT_EQ(get32(f, 10), c.offset);
        EXPECT_EQ(get32(f, 14), 40u);
        EXPECT_EQ(get16(f, 28), 8u * bytes);
        EXPECT_EQ(get32(f, 30), 0u);
        EXPECT_EQ(get32(f, 34), c.imageSize);
        EXPECT_EQ(get32(f, 38), 2835u);
    }
    // The padding byte of a 5-pixel RGB8 row.
    Image image;
    image.loadFromMemory(mallocCopy(Bytes(30, 0x55)), 5, 2, FORMAT_RGB8, true, false);
    ASSERT_TRUE(image.saveBMP(dir.file("p.bmp").c_str(), true));
    Bytes f = readBytes(dir.file("p.bmp"));
    EXPECT_EQ(f[54 + 14], 0x55);
    EXPECT_EQ(f[54 + 15], 0);
}
