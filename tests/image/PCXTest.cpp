/*
 * Checks the PCX reader against files assembled in memory and the PCX writer against the bytes it
 * puts on disk. Input files are a 128-byte header from pcxHeader followed by run-length data and,
 * for one plane, a marker byte and a palette. Reader and writer are tested apart from each other,
 * so that a mistake made in both cannot cancel out.
 */
#include "image/Image.h"

#include "ImageTestUtil.h"

#include <gtest/gtest.h>

namespace {

// Fills in the fields for a run-length coded file with 8 bits per plane. The corner coordinates at
// 8 and 10 are inclusive, hence the minus 1. A lineBytes of 0 means rows without padding.
Bytes pcxHeader(int width, int height, int planes, int lineBytes = 0) {
    Bytes h(128, 0);
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = 8;
    put16(h, 8, width - 1);
    put16(h, 10, height - 1);
    h[65] = uint8_t(planes);
    put16(h, 66, lineBytes ? lineBytes : width);
    return h;
}

// Takes the header by const reference and copies it, so one header can serve several files.
Bytes pcx(const Bytes &header, const Bytes &data) {
    Bytes f = header;
    append(f, data);
    return f;
}

// Entry i is red i, green 255 - i, blue 7.
Bytes testPalette() {
    // Red and green run in opposite directions and blue is constant, so a wrong index or swapped
    // channels show up in the decoded bytes.
    Bytes p(768);
    for (int i = 0; i < 256; i++) p[3 * i] = uint8_t(i), p[3 * i + 1] = uint8_t(255 - i), p[3 * i + 2] = 7;
    return p;
}

} // namespace

TEST(PCXReader, EightBitRunsThroughThePalette) {
    // A byte with both top bits set is a count in its low six bits, and the next byte is the
    // value. 0xC2, 5 gives two 5s, and 0xC0, 9 gives none but still uses up the 9. A literal value
    // of 0xC0 or more needs a count of one: 0xC1, 0xD0.
    struct Case {
        const char *what;
        Bytes data;
        Bytes indices; // 4x1
    } cases[] = {
        {"literals", {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"an empty run writes nothing", {0xC0, 9, 0xC2, 5, 6, 0xC1, 0xD0}, {5, 5, 6, 0xD0}},
        {"a long run is clipped", {0xFF, 3}, {3, 3, 3, 3}},
    };
    for (const Case &c : cases) {
        Bytes file = pcx(pcxHeader(4, 1, 1), c.data);
        // The palette is found from the end of the file: marker 0x0C, then 768 bytes.
        append(file, {0x0C});
        append(file, testPalette());
        Image image;
        ASSERT_TRUE(image.readPCX(file.data(), file.size(), true, false)) << c.what;
        EXPECT_EQ(image.getFormat(), FORMAT_RGB8);
        Bytes expected;
        for (int i : c.indices) append(expected, {uint8_t(i), uint8_t(255 - i), 7});
        EXPECT_EQ(levelBytes(image.getPixels(), 12), expected) << c.what;
    }
}

TEST(PCXReader, TwentyFourBitPlanesAndByteOrder) {
    // 2x2, each row as a red, a green and a blue plane row.
    Bytes data = {1, 2, 3, 4, 5, 6, 0xC2, 9, 10, 11, 12, 13};
    // Unpacked, the planes are red 1 2, green 3 4, blue 5 6 for the first row and 9 9, 10 11, 12
    // 13 for the second. Pixel (0, 0) is therefore 1, 3, 5, or 5, 3, 1 when the third argument
    // asks for the other byte order.
    Bytes file = pcx(pcxHeader(2, 2, 3), data);
    Image image;
    ASSERT_TRUE(image.readPCX(file.data(), file.size(), false, false));
    EXPECT_EQ(levelBytes(image.getPixels(), 12), (Bytes{5, 3, 1, 6, 4, 2, 12, 10, 9, 13, 11, 9}));
    // Reading again into the same image replaces the earlier picture.
    ASSERT_TRUE(image.readPCX(file.data(), file.size(), true, false));
    EXPECT_EQ(levelBytes(image.getPixels(), 12), (Bytes{1, 3, 5, 2, 4, 6, 9, 10, 12, 9, 11, 13}));
}

TEST(PCXReader, RunsAcrossPlaneRowsAndDataThatRunsOut) {
    // One run of 5 covers red row 0 (2), green row 0 (2) and blue (1); the
    // data then ends, so the rest of the picture is zero.
    Bytes file = pcx(pcxHeader(2, 2, 3), {0xC5, 8});
    Image image;
    ASSERT_TRUE(image.readPCX(file.data(), file.size(), true, false));
    EXPECT_EQ(levelBytes(image.getPixels(), 12), (Bytes{8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(PCXReader, PaddedRowsDropTheirPadding) {
    // Width 3 stored in lines of 4 bytes per plane.
    Bytes data = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};
    // The fourth byte of each plane row is padding; taking it for a pixel would shift green and
    // blue.
    Bytes file = pcx(pcxHeader(3, 1, 3, 4), data);
    Image image;
    ASSERT_TRUE(image.readPCX(file.data(), file.size(), true, false));
    EXPECT_EQ(levelBytes(image.getPixels(), 9), (Bytes{1, 4, 7, 2, 5, 8, 3, 6, 9}));
}

TEST(PCXReader, RefusesWhatItCannotRead) {
    Bytes fourBits = pcxHeader(2, 2, 1);
    fourBits[3] = 4;
    // The last case claims 4000 * 4000 * 3 = 48 million bytes, yet its two data bytes can hold a
    // run of 63 at most, so it is refused. Data that merely ends early, as in the test above, is
    // accepted and filled with zeros.
    struct Case {
        const char *what;
        Bytes file;
    } cases[] = {
        {"depth 4", pcx(fourBits, Bytes(800))},
        {"short header", Bytes(100)},
        {"palette past the end", pcx(pcxHeader(2, 2, 1), Bytes(700))},
        {"more pixels than the runs could hold", pcx(pcxHeader(4000, 4000, 3), {0xFF, 1})},
    };
    for (const Case &c : cases) {
        Image image;
        EXPECT_FALSE(image.readPCX(c.file.data(), c.file.size(), true, true)) << c.what;
        EXPECT_EQ(image.getPixels(), nullptr) << c.what;
    }
}

TEST(PCXWriter, RunLengthCoding) {
    // A count byte holds at most 63, so 100 equal values become runs of 63 and 37: 0xFF and 0xE5.
    // The piece of one left over from 64 is still written with a count, while a lone low value is
    // stored bare. Values from 0xC0 up need a count even when single, or they would be read as
    // counts.
    struct Case {
        const char *what;
        Bytes row;
        Bytes coded;
    } cases[] = {
        {"100 equal values", Bytes(100, 0x20), {0xFF, 0x20, 0xE5, 0x20}},
        {"a single high value", {0xD0}, {0xC1, 0xD0}},
        {"a run of 64 ends with a piece of one", Bytes(64, 1), {0xFF, 1, 0xC1, 1}},
        {"singles and pairs", {1, 2, 2, 0xC0}, {1, 0xC2, 2, 0xC1, 0xC0}},
    };
    TempDir dir;
    for (const Case &c : cases) {
        Image image;
        int width = int(c.row.size());
        image.loadFromMemory(mallocCopy(c.row), width, 1, FORMAT_I8, true, false);
        ASSERT_TRUE(image.savePCX(dir.file("r.pcx").c_str(), true));
        Bytes f = readBytes(dir.file("r.pcx"));
        // Header, coded row, marker byte and 256 palette entries of three bytes.
        ASSERT_EQ(f.size(), 128 + c.coded.size() + 1 + 768) << c.what;
        // The last 769 bytes are the marker and the palette, which leaves the coded row alone.
        EXPECT_EQ(Bytes(f.begin() + 128, f.end() - 769), c.coded) << c.what;
        EXPECT_EQ(f[65], 1);
        EXPECT_EQ(get16(f, 66), uint32_t(width));
        // The marker, then the grey palette closes the file.
        EXPECT_EQ(f.end()[-769], 0x0C) << c.what;
        EXPECT_EQ(Bytes(f.end() - 768, f.end() - 765), (Bytes{0, 0, 0}));
        EXPECT_EQ(Bytes(f.end() - 3, f.end()), (Bytes{255, 255, 255}));
    }
}

TEST(PCXWriter, HeaderAndColourPlanes) {
    TempDir dir;
    Image image;
    image.loadFromMemory(mallocCopy({1, 2, 3, 4, 5, 6, 7, 8}), 2, 1, FORMAT_RGBA8, true, false);
    ASSERT_TRUE(image.savePCX(dir.file("c.pcx").c_str(), true));
    Bytes f = readBytes(dir.file("c.pcx"));
    // Three planes of two bytes; a picture with colour planes gets no palette at its end.
    ASSERT_EQ(f.size(), 128u + 6u);
    EXPECT_EQ(Bytes(f.begin(), f.begin() + 4), (Bytes{10, 5, 1, 8}));
    EXPECT_EQ(get16(f, 8), 1u);
    EXPECT_EQ(get16(f, 10), 0u);
    EXPECT_EQ(get16(f, 12), 72u);
    EXPECT_EQ(Bytes(f.begin() + 16, f.begin() + 22), (Bytes{15, 15, 15, 14, 14, 14}));
    EXPECT_EQ(f[65], 3);
    EXPECT_EQ(get16(f, 68), 1u);
    // Red, green and blue planes; the alpha bytes 4 and 8 are dropped.
    EXPECT_EQ(Bytes(f.begin() + 128, f.end()), (Bytes{1, 5, 2, 6, 3, 7}));
}
