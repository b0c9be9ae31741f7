/*
 * Builds BMP files in memory and checks what readBMP makes of them, then checks the bytes saveBMP
 * writes. bmpHeaders and bmp make the plain form with a 40-byte info header, while BMPForm and
 * bmpFile cover other header sizes, masks, palettes and gaps. Expected pixels are packed without
 * padding, top row first, and the third argument of readBMP chooses red first or blue first.
 * Refused files must leave the image without pixels and add exactly one entry to the shared
 * errorLog, so those tests compare its count before and after.
 */
#include "foundation/ErrorLog.h"
#include "image/Image.h"

#include "ImageTestUtil.h"

#include <gtest/gtest.h>

namespace {

Bytes bmpHeaders(int width, int height, int bits, uint32_t compression = 0) {
    // The 14-byte file header and the 40-byte info header. The file size at 2 and the pixel offset
    // at 10 stay zero, so files built from this also show that the reader manages without them.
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

// A file in any of the header forms other programs write.
struct BMPForm {
    // The defaults describe a valid 1 x 1 picture at 24 bits, so a test sets only what it is
    // about; the rows must still be supplied to match.
    uint32_t headerSize = 40;
    int width = 1, height = 1;
    unsigned bits = 24;
    uint32_t compression = 0;
    std::vector<uint32_t> masks; // red, green, blue[, alpha]: after a 40-byte header, else inside it
    Bytes palette;               // 4 bytes an entry, 3 in the 12-byte form
    uint32_t coloursUsed = 0;
    size_t gap = 0; // bytes between the palette and the pixels
    Bytes rows;     // as stored, padding included
};

Bytes bmpFile(const BMPForm &s) {
    Bytes info(s.headerSize, 0);
    put32(info, 0, s.headerSize);
    // The 12-byte form has 16-bit sizes and no fields for compression or colours used, so those
    // members of the form are ignored here.
    if (s.headerSize == 12) {
        put16(info, 4, uint32_t(s.width));
        put16(info, 6, uint32_t(s.height));
        put16(info, 8, 1);
        put16(info, 10, s.bits);
    } else {
        put32(info, 4, uint32_t(s.width));
        // A negative height is stored as its two's complement bit pattern, which marks rows stored
        // top first.
        put32(info, 8, uint32_t(s.height));
        put16(info, 12, 1);
        put16(info, 14, s.bits);
        put32(info, 16, s.compression);
        put32(info, 32, s.coloursUsed);
        if (s.headerSize > 40) {
            // Larger headers have room for the masks from byte 40 on. A 40-byte header has none,
            // so there they follow it, ahead of the palette.
            for (size_t i = 0; i < s.masks.size(); i++) put32(info, 40 + 4 * i, s.masks[i]);
        }
    }
    Bytes f(14, 0);
    f[0] = 'B';
    f[1] = 'M';
    append(f, info);
    if (s.headerSize == 40) {
        for (uint32_t m : s.masks) append(f, {uint8_t(m), uint8_t(m >> 8), uint8_t(m >> 16), uint8_t(m >> 24)});
    }
    append(f, s.palette);
    // Filled with 0xEE rather than zero, so that a reader that starts at the end of the palette
    // instead of at the stored offset gets visibly wrong pixels.
    f.resize(f.size() + s.gap, 0xEE);
    // This must come after the gap and before the rows, when the length so far is exactly where
    // the pixels start.
    put32(f, 10, uint32_t(f.size()));
    append(f, s.rows);
    put32(f, 2, uint32_t(f.size()));
    return f;
}

// Palette entry i is blue i, green 10 + i, red 20 + i.
Bytes rampPalette(int entries, int entrySize = 4) {
    Bytes p;
    for (int i = 0; i < entries; i++) {
        // The colour tells the index: entry 3 is stored as 3, 13, 23 and reads red first as 23,
        // 13, 3.
        append(p, {uint8_t(i), uint8_t(10 + i), uint8_t(20 + i)});
        if (entrySize == 4) p.push_back(0);
    }
    return p;
}

} // namespace

TEST(BMPReader, EveryHeaderFormReadsTheSamePicture) {
    // 3 x 2 at 24 bits, bottom row first, rows padded to 12 bytes.
    Bytes bottom = randomBytes(9, 7), top = randomBytes(9, 8);
    Bytes rows = bottom;
    append(rows, {0, 0, 0});
    append(rows, top);
    append(rows, {0, 0, 0});
    Bytes expected;
    for (const Bytes *row : {&top, &bottom}) {
        // Stored pixels are blue, green, red, so each is turned round, and the top row goes first
        // although the file has it last.
        for (int x = 0; x < 3; x++) append(expected, {(*row)[3 * x + 2], (*row)[3 * x + 1], (*row)[3 * x]});
    }
    for (uint32_t headerSize : {12u, 40u, 52u, 56u, 108u, 124u}) {
        // A gap of 7 moves the pixels away from where the headers end, so only the stored offset
        // finds them.
        for (size_t gap : {size_t(0), size_t(7)}) {
            BMPForm form;
            form.headerSize = headerSize;
            form.width = 3;
            form.height = 2;
            form.gap = gap;
            form.rows = rows;
            Bytes file = bmpFile(form);
            Image image;
            ASSERT_TRUE(image.readBMP(file.data(), file.size(), true, false)) << headerSize << " gap " << gap;
            EXPECT_EQ(image.getFormat(), FORMAT_RGB8);
            // 3 x 2 pixels of 3 bytes make 18, with the row padding gone.
            EXPECT_EQ(levelBytes(image.getPixels(), 18), expected) << headerSize << " gap " << gap;
        }
    }

    // Negative heights store the top row first.
    BMPForm form;
    form.width = 3;
    form.height = -2;
    form.rows = rows;
    Bytes file = bmpFile(form);
    Image image;
    ASSERT_TRUE(image.readBMP(file.data(), file.size(), true, false));
    // The sign only tells the row order; the image reports a plain height of 2.
    EXPECT_EQ(image.getHeight(), 2);
    // The file's first row is now the top one, so the expected picture is the earlier one with its
    // two 9-byte rows exchanged.
    Bytes flipped(expected.begin() + 9, expected.end());
    append(flipped, Bytes(expected.begin(), expected.begin() + 9));
    EXPECT_EQ(levelBytes(image.getPixels(), 18), flipped);
}

TEST(BMPReader, IndexedFilesTakeThePaletteLengthFromTheFile) {
    struct Case {
        const char *what;
        uint32_t headerSize;
        unsigned bits;
        int entries;
        uint32_t coloursUsed;
        // Rows are padded to 4 bytes, so five pixels take 8 bytes at 8 bits and 4 bytes at 4 bits
        // or 1 bit. The leftmost pixel is in the high bits: 0x3A holds 3 then 10, and 0xA8 is
        // 10101 followed by zeros.
        Bytes row;     // stored, padded
        Bytes indices; // what the five pixels hold
    } cases[] = {
        {"8 bits, 16 colours", 40, 8, 16, 16, {0, 15, 3, 9, 1, 0, 0, 0}, {0, 15, 3, 9, 1}},
        {"8 bits, index past a short palette", 40, 8, 16, 16, {0, 16, 255, 2, 1, 0, 0, 0}, {0, 99, 99, 2, 1}},
        {"4 bits, colours used 0", 40, 4, 16, 0, {0x0F, 0x3A, 0x50, 0}, {0, 15, 3, 10, 5}},
        {"4 bits, 5 colours", 124, 4, 5, 5, {0x04, 0x31, 0x20, 0}, {0, 4, 3, 1, 2}},
        {"1 bit", 40, 1, 2, 0, {0xA8, 0, 0, 0}, {1, 0, 1, 0, 1}},
        {"8 bits, 3-byte entries", 12, 8, 256, 0, {5, 6, 7, 8, 200, 0, 0, 0}, {5, 6, 7, 8, 200}},
    };
    for (const Case &c : cases) {
        BMPForm form;
        form.headerSize = c.headerSize;
        form.width = 5;
        form.bits = c.bits;
        // With 0 here the palette has the full length for its depth, 16 entries at 4 bits;
        // otherwise the count given decides where the palette ends.
        form.coloursUsed = c.coloursUsed;
        form.palette = rampPalette(c.entries, c.headerSize == 12 ? 3 : 4);
        form.rows = c.row;
        Bytes file = bmpFile(form);
        Image image;
        ASSERT_TRUE(image.readBMP(file.data(), file.size(), true, false)) << c.what;
        EXPECT_EQ(image.getFormat(), FORMAT_RGB8) << c.what;
        Bytes expected;
        for (uint8_t i : c.indices) {
            // 99 marks an index past the palette: black.
            if (i == 99) append(expected, {0, 0, 0});
            else append(expected, {uint8_t(20 + i), uint8_t(10 + i), i});
        }
        EXPECT_EQ(levelBytes(image.getPixels(), 15), expected) << c.what;
    }
}

TEST(BMPReader, BitFieldsWithTheUsualMasks) {
    const std::vector<uint32_t> rgb565 = {0xF800, 0x07E0, 0x001F}, rgb555 = {0x7C00, 0x03E0, 0x001F};
    const std::vector<uint32_t> bgrx = {0xFF0000, 0xFF00, 0xFF, 0}, bgra = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    struct Case {
        const char *what;
        uint32_t headerSize;
        unsigned bits;
        uint32_t compression;
        std::vector<uint32_t> masks;
        // Two pixels, low byte first. In the first case 0x10, 0x04 is 0x0410: red 0, green 32 and
        // blue 16, giving 32 * 255 / 63 = 129 and 16 * 255 / 31 = 131.
        Bytes row;
        FORMAT format;
        Bytes pixels;
    } cases[] = {
        // Fields are scaled to 0..255 and truncated: 5-bit 16 gives 131, 6-bit 32 gives 129.
        {"5:6:5", 40, 16, 3, rgb565, {0x00, 0xF8, 0x10, 0x04}, FORMAT_RGB8, {255, 0, 0, 0, 129, 131}},
        {"5:6:5 in a 124-byte header", 124, 16, 3, rgb565, {0xE0, 0x07, 0x01, 0x08}, FORMAT_RGB8, {0, 255, 0, 8, 0, 8}},
        {"5:5:5 uncompressed", 40, 16, 0, {}, {0x00, 0x7C, 0xE0, 0x03}, FORMAT_RGB8, {255, 0, 0, 0, 255, 0}},
        {"5:5:5 in a 56-byte header", 56, 16, 3, rgb555, {0x1F, 0x00, 0x00, 0x40}, FORMAT_RGB8, {0, 0, 255, 131, 0, 0}},
        {"8:8:8 without alpha", 40, 32, 3, {0xFF0000, 0xFF00, 0xFF}, {1, 2, 3, 4, 5, 6, 7, 8}, FORMAT_RGB8,
         {3, 2, 1, 7, 6, 5}},
        {"8:8:8, alpha mask 0", 108, 32, 3, bgrx, {1, 2, 3, 4, 5, 6, 7, 8}, FORMAT_RGB8, {3, 2, 1, 7, 6, 5}},
        {"8:8:8:8", 124, 32, 3, bgra, {1, 2, 3, 4, 5, 6, 7, 8}, FORMAT_RGBA8, {3, 2, 1, 4, 7, 6, 5, 8}},
    };
    for (const Case &c : cases) {
        BMPForm form;
        form.headerSize = c.headerSize;
        form.width = 2;
        form.bits = c.bits;
        form.compression = c.compression;
        form.masks = c.masks;
        form.rows = c.row;
        Bytes file = bmpFile(form);
        Image image;
        ASSERT_TRUE(image.readBMP(file.data(), file.size(), true, false)) << c.what;
        // At 32 bits with bit fields, only an alpha mask that is not zero gives RGBA8; otherwise
        // the fourth byte is dropped.
        EXPECT_EQ(image.getFormat(), c.format) << c.what;
        EXPECT_EQ(levelBytes(image.getPixels(), c.pixels.size()), c.pixels) << c.what;
        // Blue first on request.
        ASSERT_TRUE(image.readBMP(file.data(), file.size(), false, false));
        // The same image is read into again, and its first byte is now the first pixel's blue,
        // third in the red-first list.
        EXPECT_EQ(image.getPixels()[0], c.pixels[2]) << c.what;
    }
}

TEST(BMPReader, RefusesHeaderFormsItCannotDecode) {
    // Starts from a readable 2 x 1 picture at 24 bits, 6 bytes padded to 8, so that the one change
    // made to it is the reason for the refusal.
    auto with = [](void (*change)(BMPForm &)) {
        BMPForm form;
        form.width = 2;
        form.rows = Bytes(8);
        change(form);
        return bmpFile(form);
    };
    struct Case {
        const char *what;
        Bytes file;
    } cases[] = {
        {"64-byte header", with([](BMPForm &s) { s.headerSize = 64; })},
        {"header past the end", truncated(with([](BMPForm &s) { s.headerSize = 124; }), 100)},
        {"4:4:4:4 masks", with([](BMPForm &s) { s.bits = 16, s.compression = 3, s.masks = {0xF00, 0xF0, 0xF, 0xF000}; })},
        {"red-first 32-bit masks",
         with([](BMPForm &s) { s.headerSize = 108, s.bits = 32, s.compression = 3, s.masks = {0xFF, 0xFF00, 0xFF0000, 0}; })},
        {"bit fields at 24 bits", with([](BMPForm &s) { s.compression = 3, s.masks = {0xFF0000, 0xFF00, 0xFF}; })},
        {"masks cut off", truncated(with([](BMPForm &s) { s.bits = 16, s.compression = 3, s.masks = {0xF800, 0x7E0, 0x1F}; }), 60)},
        {"257 colours", with([](BMPForm &s) { s.bits = 8, s.coloursUsed = 257, s.palette = Bytes(257 * 4); })},
        {"palette cut off", with([](BMPForm &s) { s.bits = 8, s.coloursUsed = 200, s.palette = Bytes(100); s.rows.clear(); })},
        {"pixels inside the palette", [] {
             BMPForm s;
             s.bits = 8;
             s.palette = Bytes(1024);
             s.rows = Bytes(4);
             Bytes f = bmpFile(s);
             // Overwrites the offset bmpFile stored. The palette covers bytes 54 to 1077, so
             // pixels at 100 would overlap it.
             put32(f, 10, 100);
             return f;
         }()},
    };
    for (const Case &c : cases) {
        Image image;
        // The log is shared and may already hold entries, so only the growth is checked.
        unsigned logged = errorLog.getCount();
        EXPECT_FALSE(image.readBMP(c.file.data(), c.file.size(), true, true)) << c.what;
        EXPECT_EQ(image.getPixels(), nullptr) << c.what;
        EXPECT_EQ(errorLog.getCount(), logged + 1) << c.what << ": the reason is logged";
    }
}

TEST(BMPReader, SkipsRowPaddingAndFlipsRows) {
    // 5x2 at 24 bits: rows of 15 bytes and one byte of padding, bottom row first.
    Bytes bottom = randomBytes(15, 5), top = randomBytes(15, 6);
    Bytes data = bottom;
    data.push_back(0xEE);
    append(data, top);
    data.push_back(0xEE);
    // Rows are 16 bytes in the file, 15 of them pixels; the 0xEE pad would show up in the picture
    // if it were taken for a colour.
    Bytes file = bmp(bmpHeaders(5, 2, 24), data);
    Image image;
    // With false the bytes keep their stored blue-first order, so the random rows can be compared
    // directly.
    ASSERT_TRUE(image.readBMP(file.data(), file.size(), false, false));
    EXPECT_EQ(image.getFormat(), FORMAT_RGB8);
    EXPECT_EQ(image.getWidth(), 5);
    Bytes expected = top;
    append(expected, bottom);
    EXPECT_EQ(levelBytes(image.getPixels(), 30), expected);

    // The pad after the last row may be missing.
    file.pop_back();
    // The file is now 85 bytes: 54 of headers, a full row of 16 and the last row's 15 pixel bytes.
    EXPECT_TRUE(image.readBMP(file.data(), file.size(), false, false));
}

TEST(BMPReader, ThirtyTwoBitsKeepAlphaAndSwapWhenAsked) {
    Bytes file = bmp(bmpHeaders(1, 1, 32), {1, 2, 3, 4});
    Image image;
    ASSERT_TRUE(image.readBMP(file.data(), file.size(), true, false));
    // Uncompressed 32-bit files keep the fourth byte as alpha, unlike bit fields given without an
    // alpha mask. Swapping exchanges red and blue only.
    EXPECT_EQ(image.getFormat(), FORMAT_RGBA8);
    EXPECT_EQ(levelBytes(image.getPixels(), 4), (Bytes{3, 2, 1, 4}));
}

TEST(BMPReader, EightBitsThroughThePalette) {
    Bytes palette(1024);
    // Green and red are the same in each entry, so the blue byte alone shows which index was
    // looked up.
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
    // Each file fails for one reason. 4 x 4 at 24 bits needs 48 bytes with no padding, so the
    // missing byte belongs to a pixel. An 8-bit palette needs 1024 bytes, not 1000. The height
    // -2^31 has no positive int, and the widest row at 32 bits needs more bytes than 32 bits can
    // count.
    struct Case {
        const char *what;
        Bytes file;
    } cases[] = {
        {"not BM", [] { Bytes f = bmp(bmpHeaders(1, 1, 24), Bytes(4)); f[1] = 'A'; return f; }()},
        {"short headers", truncated(bmpHeaders(1, 1, 24), 40)},
        {"run-length 8 bits", bmp(bmpHeaders(1, 1, 8, 1), Bytes(1028))},
        {"run-length 4 bits", bmp(bmpHeaders(1, 1, 4, 2), Bytes(68))},
        {"JPEG inside", bmp(bmpHeaders(1, 1, 24, 4), Bytes(4))},
        {"2 bits", bmp(bmpHeaders(1, 1, 2), Bytes(20))},
        {"zero width", bmp(bmpHeaders(0, 1, 24), Bytes(4))},
        {"height of -2^31", bmp(bmpHeaders(1, int(0x80000000u), 24), Bytes(4))},
        {"rows cut off", bmp(bmpHeaders(4, 4, 24), Bytes(4 * 4 * 3 - 1))},
        {"palette past the end", bmp(bmpHeaders(1, 1, 8), Bytes(1000))},
        {"width overflowing the row size", bmp(bmpHeaders(0x7FFFFFFF, 1, 32), Bytes(16))},
    };
    for (const Case &c : cases) {
        Image image;
        unsigned logged = errorLog.getCount();
        EXPECT_FALSE(image.readBMP(c.file.data(), c.file.size(), true, true)) << c.what;
        EXPECT_EQ(image.getPixels(), nullptr) << c.what;
        EXPECT_EQ(errorLog.getCount(), logged + 1) << c.what << ": the reason is logged";
    }
}

TEST(BMPWriter, SizesAndPadding) {
    TempDir dir;
    struct Case {
        FORMAT format;
        int width, height;
        // For RGB8 a row of 15 bytes is padded to 16, so two rows take 32 and the file 54 + 32 =
        // 86. I8 adds a palette of 256 * 4 bytes, moving the pixels to 1078. RGBA8 rows are
        // multiples of 4 already.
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
    // Five pixels fill bytes 0 to 14 of the first row, so 14 is the last colour byte and 15 the
    // pad, which is written as zero.
    EXPECT_EQ(f[54 + 14], 0x55);
    EXPECT_EQ(f[54 + 15], 0);
}
