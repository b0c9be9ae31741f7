/*
 * Builds small TGA files byte by byte in memory and checks the exact pixels readTGA makes of them,
 * then checks the bytes the writer puts on disk. The reader tests join a header from tgaHeader
 * with hand-written data through tga, so each expected value can be traced to a file byte. The
 * writer tests save into a TempDir and look at the raw file, since a round trip alone would miss
 * an error that reader and writer share.
 */
#include "image/Image.h"

#include "ImageTestUtil.h"

#include <gtest/gtest.h>

namespace {

// Bytes not set here stay 0: first map index (3), origin (8 to 11) and descriptor (17). A zero
// descriptor means the bottom row is stored first, so a test wanting another value patches the
// returned bytes.
Bytes tgaHeader(int width, int height, int depth, int type, int idLength = 0, int mapLength = 0, int mapBits = 0) {
    Bytes h(18, 0);
    h[0] = uint8_t(idLength);
    h[1] = mapLength ? 1 : 0;
    h[2] = uint8_t(type);
    put16(h, 5, mapLength);
    h[7] = uint8_t(mapBits);
    put16(h, 12, width);
    put16(h, 14, height);
    h[16] = uint8_t(depth);
    return h;
}

Bytes tga(const Bytes &header, const Bytes &data) {
    Bytes f = header;
    append(f, data);
    return f;
}

} // namespace

TEST(TGAReader, BottomRowFirstAndChannelOrder) {
    // Two rows of one pixel each, 32 bits, stored bottom row first.
    Bytes file = tga(tgaHeader(1, 2, 32, 2), {1, 2, 3, 4, 11, 12, 13, 14});
    Image image;
    ASSERT_TRUE(image.readTGA(file.data(), file.size(), true, false));
    EXPECT_EQ(image.getFormat(), FORMAT_RGBA8);
    EXPECT_EQ(image.getMipMapCount(), 0);
    EXPECT_EQ(levelBytes(image.getPixels(), 8), (Bytes{13, 12, 11, 14, 3, 2, 1, 4}));
    ASSERT_TRUE(image.readTGA(file.data(), file.size(), false, false));
    EXPECT_EQ(levelBytes(image.getPixels(), 8), (Bytes{11, 12, 13, 14, 1, 2, 3, 4}));

    // With the top-left origin bit of the descriptor the rows are stored top first.
    file[17] = 0x20;
    ASSERT_TRUE(image.readTGA(file.data(), file.size(), false, false));
    EXPECT_EQ(levelBytes(image.getPixels(), 8), (Bytes{1, 2, 3, 4, 11, 12, 13, 14}));
}

// Bit 15 is alpha, giving 0 or 255, followed by five bits each of red, green and blue. Each field
// is shifted left by 3 without replicating its high bits, so 31 becomes 248 and 1 becomes 8.
TEST(TGAReader, SixteenBitPixels) {
    struct Case {
        uint32_t v;
        Bytes rgba;
    } cases[] = {
        {0x8000 | 31 << 10, {248, 0, 0, 255}},
        {31 << 5, {0, 248, 0, 0}},
        {0x8000 | 1, {0, 0, 8, 255}},
        {0x7FFF, {248, 248, 248, 0}},
    };
    for (const Case &c : cases) {
        // The pixel is stored low byte first: 0xFC00 goes in as 00 FC.
        Bytes file = tga(tgaHeader(1, 1, 16, 2), {uint8_t(c.v), uint8_t(c.v >> 8)});
        Image image;
        ASSERT_TRUE(image.readTGA(file.data(), file.size(), true, false));
        EXPECT_EQ(levelBytes(image.getPixels(), 4), c.rgba) << std::hex << c.v;
    }
}

TEST(TGAReader, EightBitsWithAndWithoutPalette) {
    Bytes palette(768);
    // Entries are stored blue first, so index 5 is 5, 100, 250 in the file and reads back as 250,
    // 100, 5.
    for (int i = 0; i < 256; i++) palette[3 * i] = uint8_t(i), palette[3 * i + 1] = 100, palette[3 * i + 2] = uint8_t(255 - i);
    Bytes mapped = tga(tgaHeader(2, 1, 8, 1, 0, 256, 24), palette);
    append(mapped, {5, 200});
    Image image;
    ASSERT_TRUE(image.readTGA(mapped.data(), mapped.size(), true, false));
    EXPECT_EQ(image.getFormat(), FORMAT_RGB8);
    EXPECT_EQ(levelBytes(image.getPixels(), 6), (Bytes{250, 100, 5, 55, 100, 200}));

    // A short map after an ID field, its first entry standing for index 10;
    // indices outside it are black.
    Bytes shortMap = tga(tgaHeader(3, 1, 8, 1, 2, 2, 24), {'i', 'd', 1, 2, 3, 4, 5, 6});
    put16(shortMap, 3, 10);
    append(shortMap, {10, 11, 0});
    ASSERT_TRUE(image.readTGA(shortMap.data(), shortMap.size(), true, false));
    EXPECT_EQ(levelBytes(image.getPixels(), 9), (Bytes{3, 2, 1, 6, 5, 4, 0, 0, 0}));

    // No colour map: intensity, even with an ID field.
    Bytes grey = tga(tgaHeader(2, 2, 8, 3, 1), {'x', 1, 2, 3, 4});
    ASSERT_TRUE(image.readTGA(grey.data(), grey.size(), true, false));
    EXPECT_EQ(image.getFormat(), FORMAT_I8);
    EXPECT_EQ(levelBytes(image.getPixels(), 4), (Bytes{3, 4, 1, 2}));
}

// A packet byte with its top bit set repeats the next value, otherwise literal values follow; the
// low seven bits plus one give the count. So 0x82, 7 is three sevens and 0x02 announces three
// literals. Packets fill the bottom row first and may run on into the next row, which is why the
// first values of the data appear last in the expected pixels.
TEST(TGAReader, RunLengthPackets) {
    struct Case {
        const char *what;
        Bytes data;
        Bytes pixels; // 3x2 grey, top row first
    } cases[] = {
        {"repeat and literal", {0x82, 7, 0x02, 1, 2, 3}, {1, 2, 3, 7, 7, 7}},
        {"last packet too long is clipped", {0x81, 9, 0xFF, 4}, {4, 4, 4, 9, 9, 4}},
        {"data runs out: the rest is zero", {0x81, 9}, {0, 0, 0, 9, 9, 0}},
        {"literal cut short", {0x05, 1, 2, 3, 4}, {4, 0, 0, 1, 2, 3}},
        {"repeat without its value", {0x80, 5, 0x85}, {0, 0, 0, 5, 0, 0}},
    };
    for (const Case &c : cases) {
        Bytes file = tga(tgaHeader(3, 2, 8, 11), c.data);
        Image image;
        ASSERT_TRUE(image.readTGA(file.data(), file.size(), true, false)) << c.what;
        EXPECT_EQ(levelBytes(image.getPixels(), 6), c.pixels) << c.what;
    }
}

// Sizes sit just past a limit where possible: 17 bytes against an 18-byte header, 47 against 4 * 4
// * 3 = 48. In the last case five bytes hold a single packet, at most 128 pixels, while the header
// asks for over four billion.
TEST(TGAReader, RefusesWhatItCannotRead) {
    struct Case {
        const char *what;
        Bytes file;
    } cases[] = {
        {"15-bit depth", tga(tgaHeader(1, 1, 15, 2), {0, 0})},
        {"zero width", tga(tgaHeader(0, 1, 8, 3), {0})},
        {"short header", Bytes(17)},
        {"raw data cut off", tga(tgaHeader(4, 4, 24, 2), Bytes(47))},
        {"palette past the end", tga(tgaHeader(1, 1, 8, 1, 0, 256, 24), Bytes(700))},
        {"16-bit colour map", tga(tgaHeader(1, 1, 8, 1, 0, 2, 16), Bytes(5))},
        {"ID field past the end", tga(tgaHeader(1, 1, 24, 2, 200), Bytes(3))},
        {"more pixels than the packets could hold", tga(tgaHeader(0xFFFF, 0xFFFF, 32, 10), {0xFF, 1, 2, 3, 4})},
    };
    for (const Case &c : cases) {
        Image image;
        EXPECT_FALSE(image.readTGA(c.file.data(), c.file.size(), true, true)) << c.what;
        // The Image is new for each case, so a null pointer here shows that a refused file leaves
        // no pixels behind.
        EXPECT_EQ(image.getPixels(), nullptr) << c.what;
    }
}

TEST(TGAWriter, FrameAsSavedByTheScreenshotCommand) {
    TempDir dir;
    Bytes frame = randomBytes(640 * 480 * 3, 4);
    Image image;
    image.loadFromMemory(mallocCopy(frame), 640, 480, FORMAT_RGB8, true, false);
    // The upper-case extension must select the TGA writer too.
    ASSERT_TRUE(image.saveImage(dir.file("Shot.TGA").c_str(), true));
    Bytes f = readBytes(dir.file("Shot.TGA"));
    // The exact size leaves no room for an ID field, a colour map or a footer: 640 * 480 * 3 =
    // 921600 bytes follow the header.
    ASSERT_EQ(f.size(), 18u + 921600u);
    EXPECT_EQ(f[2], 2);
    EXPECT_EQ(f[16], 24);
    EXPECT_EQ(get16(f, 12), 640u);
    EXPECT_EQ(get16(f, 14), 480u);
    // File row 0 is the bottom image row, blue first.
    size_t bottom = 479 * 640 * 3;
    EXPECT_EQ(f[18], frame[bottom + 2]);
    EXPECT_EQ(f[19], frame[bottom + 1]);
    EXPECT_EQ(f[20], frame[bottom]);

    Image back;
    ASSERT_TRUE(back.loadTGA(dir.file("Shot.TGA").c_str(), true, false));
    EXPECT_EQ(levelBytes(back.getPixels(), frame.size()), frame);
}

TEST(TGAWriter, GreyImagesGetAGreyPalette) {
    TempDir dir;
    Image image;
    image.loadFromMemory(mallocCopy({10, 20}), 1, 2, FORMAT_I8, true, false);
    ASSERT_TRUE(image.saveTGA(dir.file("g.tga").c_str(), true));
    Bytes f = readBytes(dir.file("g.tga"));
    ASSERT_EQ(f.size(), 18u + 768u + 2u);
    EXPECT_EQ(f[1], 1);
    EXPECT_EQ(f[2], 1);
    EXPECT_EQ(get16(f, 5), 256u);
    EXPECT_EQ(f[7], 24);
    EXPECT_EQ(f[16], 8);
    // Entry 77 stands for the whole palette: three equal bytes at offset 18 + 3 * 77 = 249.
    EXPECT_EQ(Bytes(f.begin() + 18 + 3 * 77, f.begin() + 18 + 3 * 78), (Bytes{77, 77, 77}));
    EXPECT_EQ(Bytes(f.end() - 2, f.end()), (Bytes{20, 10}));
}

TEST(TGAWriter, RefusesFormatsItCannotHold) {
    TempDir dir;
    for (FORMAT format : {FORMAT_IA8, FORMAT_DXT1, FORMAT_RGBA16}) {
        Image image;
        image.loadFromMemory(mallocCopy(Bytes(64)), 2, 2, format, true, false);
        EXPECT_FALSE(image.saveTGA(dir.file("x.tga").c_str(), true)) << format;
        // The format has to be rejected before the file is created, so that a failed save leaves
        // no empty file.
        EXPECT_FALSE(fileExists(dir.file("x.tga"))) << format;
    }
}
