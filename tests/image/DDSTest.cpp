/*
 * Checks reading and writing of DDS files at the level of single bytes. For the reader, headers
 * are built field by field, joined to pixel data and handed to readDDS from memory, or to loadDDS
 * through a temporary directory; format, level count and pixels are then compared. For the writer,
 * saveDDS output is read back raw and its header words are checked at fixed offsets, so an error
 * shared by reader and writer cannot hide. One test closes the loop by loading what was saved.
 */
#include "image/Image.h"

#include "ImageTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Packs four characters with the first in the lowest byte, as a little-endian file stores them:
// "DXT1" becomes 0x31545844. Exactly four characters are read and a zero does not end them, so the
// all-zero strings below give code 0. The cast comes before the shift by 24 so that the top byte
// cannot run into the sign bit of an int.
uint32_t code(const char *s) { return s[0] | s[1] << 8 | s[2] << 16 | uint32_t(s[3]) << 24; }

// The magic takes 4 bytes and the header 124, hence 128. Height is stored before width. The flag
// words at 8 and 80 and the colour masks at 92 to 100 stay zero, so files built from this alone
// make the reader choose by code, bit count and alpha mask.
Bytes ddsHeader(int width, int height, uint32_t mipCount, uint32_t fourCC, uint32_t bits, uint32_t alphaMask = 0) {
    Bytes h(128, 0);
    memcpy(h.data(), "DDS ", 4);
    put32(h, 4, 124);
    put32(h, 12, uint32_t(height));
    put32(h, 16, uint32_t(width));
    put32(h, 28, mipCount);
    put32(h, 76, 32);
    put32(h, 84, fourCC);
    put32(h, 88, bits);
    put32(h, 104, alphaMask);
    return h;
}

Bytes ddsFile(const Bytes &header, const Bytes &data) {
    Bytes file = header;
    append(file, data);
    return file;
}

} // namespace

TEST(DDSReader, SelectsTheFormatByFourCCThenBits) {
    // A known code wins over the bit count (DXT5 with 24 bits), an unknown one falls back to it
    // (DXT2 with 32 bits gives RGBA8), and with no usable bit count the file is refused (DXT4 with
    // 0). At 16 bits the alpha mask separates IA8 from I16.
    struct Case {
        const char *fourCC;
        uint32_t bits, alphaMask;
        FORMAT format;
    } cases[] = {
        {"DXT1", 32, 0, FORMAT_DXT1},  {"ATI2", 0, 0, FORMAT_ATI2},  {"DXT3", 0, 0, FORMAT_DXT3},
        {"DXT5", 24, 0, FORMAT_DXT5},  {"\0\0\0\0", 8, 0, FORMAT_I8}, {"\0\0\0\0", 16, 0xFF00, FORMAT_IA8},
        {"\0\0\0\0", 16, 0, FORMAT_I16}, {"\0\0\0\0", 24, 0, FORMAT_RGB8}, {"\0\0\0\0", 32, 0, FORMAT_RGBA8},
        {"DXT2", 32, 0, FORMAT_RGBA8}, {"\0\0\0\0", 48, 0, FORMAT_NONE}, {"DXT4", 0, 0, FORMAT_NONE},
    };
    for (const Case &c : cases) {
        Image image;
        // 128 bytes hold 8 x 4 pixels at 32 bits, the largest format accepted here; for the
        // smaller ones the surplus must do no harm.
        Bytes file = ddsFile(ddsHeader(8, 4, 0, code(c.fourCC), c.bits, c.alphaMask), Bytes(8 * 4 * 4, 7));
        bool ok = image.readDDS(file.data(), file.size(), true, false);
        EXPECT_EQ(ok, c.format != FORMAT_NONE) << c.fourCC << " " << c.bits;
        EXPECT_EQ(image.getFormat(), c.format) << c.fourCC << " " << c.bits;
        if (!ok) {
            // Refused after the header: sizes taken, no pixels.
            EXPECT_EQ(image.getWidth(), 8);
            EXPECT_EQ(image.getHeight(), 4);
            EXPECT_EQ(image.getMipMapCount(), 1);
            EXPECT_EQ(image.getPixels(), nullptr);
        }
    }
}

TEST(DDSReader, ReadsTheStoredChainOrOneLevel) {
    // DXT5 takes 16 bytes a block, and the nine levels have 4096 + 1024 + 256 + 64 + 16 + 4 + 1 +
    // 1 + 1 = 5463 blocks, so 87408 bytes. Levels of 2 x 2 and 1 x 1 still cost a whole block.
    Bytes data = randomBytes(87408, 1);
    Bytes file = ddsFile(ddsHeader(256, 256, 9, code("DXT5"), 0), data);
    Image image;
    ASSERT_TRUE(image.readDDS(file.data(), file.size(), true, true));
    EXPECT_EQ(image.getMipMapCount(), 9);
    EXPECT_EQ(image.getFormat(), FORMAT_DXT5);
    EXPECT_EQ(image.getMipMappedSize(0, image.getMipMapCount()), 87408u);
    EXPECT_EQ(levelBytes(image.getPixels(), data.size()), data);

    ASSERT_TRUE(image.readDDS(file.data(), file.size(), true, false));
    EXPECT_EQ(image.getMipMapCount(), 1);
    EXPECT_EQ(image.getMipMappedSize(0, 1), 65536u);
    EXPECT_EQ(levelBytes(image.getPixels(), 65536), Bytes(data.begin(), data.begin() + 65536));
}

TEST(DDSReader, TakesTheStoredLevelsAndZerosWhatACutFileLacks) {
    // A count of 0 means one level, and 99 is cut to the four that 8 x 8 can have: 8, 4, 2, 1.
    struct Case {
        uint32_t count;
        bool useMipMaps;
        int levels;
    } cases[] = {{0, true, 1}, {1, true, 1}, {2, true, 2}, {4, true, 4}, {99, true, 4}, {4, false, 1}};
    Bytes level0 = randomBytes(8 * 8 * 3, 2);
    for (const Case &c : cases) {
        // Only level 0 is in the file.
        Bytes file = ddsFile(ddsHeader(8, 8, c.count, 0, 24), level0);
        Image image;
        ASSERT_TRUE(image.readDDS(file.data(), file.size(), false, c.useMipMaps)) << c.count;
        EXPECT_EQ(image.getMipMapCount(), c.levels) << c.count;
        EXPECT_EQ(levelBytes(image.getPixels(0), level0.size()), level0);
        if (c.levels > 1) {
            // For four levels this is 3 * (16 + 4 + 1) = 63 bytes, none of them in the file.
            size_t rest = image.getMipMappedSize(1, c.levels - 1);
            EXPECT_EQ(levelBytes(image.getPixels(1), rest), Bytes(rest, 0)) << c.count;
        }
    }
}

TEST(DDSReader, SwapsRedAndBlueOnlyWhenAsked) {
    Bytes file = ddsFile(ddsHeader(2, 1, 0, 0, 32), {10, 20, 30, 40, 50, 60, 70, 80});
    Image image;
    ASSERT_TRUE(image.readDDS(file.data(), file.size(), true, false));
    EXPECT_EQ(levelBytes(image.getPixels(), 8), (Bytes{30, 20, 10, 40, 70, 60, 50, 80}));
    // Reading the same buffer again also shows that the first call did not swap inside it;
    // otherwise 30 would come first here.
    ASSERT_TRUE(image.readDDS(file.data(), file.size(), false, false));
    EXPECT_EQ(levelBytes(image.getPixels(), 8), (Bytes{10, 20, 30, 40, 50, 60, 70, 80}));
}

TEST(DDSReader, RefusesFilesThatCannotHoldWhatTheyClaim) {
    // The sizes sit just past a limit: 63 bytes where 4 * 4 * 4 = 64 are needed, 31 where four
    // DXT1 blocks take 32. 0x10000 squared times 4 is 2^34, which wraps to 0 in 32 bits and would
    // make 16 bytes look like plenty. With 0x7FFFFFFF, even adding 3 to round up to whole blocks
    // overflows an int.
    struct Case {
        const char *what;
        Bytes file;
    } cases[] = {
        {"wrong magic", [] { Bytes f = ddsFile(ddsHeader(4, 4, 0, 0, 8), Bytes(16)); f[3] = 'X'; return f; }()},
        {"shorter than the header", truncated(ddsHeader(4, 4, 0, 0, 8), 100)},
        {"first level cut off", ddsFile(ddsHeader(4, 4, 0, 0, 32), Bytes(63))},
        {"compressed level cut off", ddsFile(ddsHeader(8, 8, 0, code("DXT1"), 0), Bytes(31))},
        {"zero width", ddsFile(ddsHeader(0, 4, 0, 0, 8), Bytes(16))},
        {"negative height", ddsFile(ddsHeader(4, -4, 0, 0, 8), Bytes(16))},
        {"byte count past 32 bits", ddsFile(ddsHeader(0x10000, 0x10000, 0, 0, 32), Bytes(16))},
        {"huge compressed", ddsFile(ddsHeader(0x7FFFFFFF, 0x7FFFFFFF, 1, code("DXT1"), 0), Bytes(16))},
    };
    for (const Case &c : cases) {
        Image image;
        EXPECT_FALSE(image.readDDS(c.file.data(), c.file.size(), true, true)) << c.what;
        EXPECT_EQ(image.getPixels(), nullptr) << c.what;
    }
}

TEST(DDSReader, ReadsAFileFromDisk) {
    TempDir dir;
    Bytes file = ddsFile(ddsHeader(2, 2, 0, 0, 8), {1, 2, 3, 4});
    ASSERT_TRUE(writeBytes(dir.file("a.dds"), file));
    Image image;
    ASSERT_TRUE(image.loadDDS(dir.file("a.dds").c_str(), true, false));
    EXPECT_EQ(levelBytes(image.getPixels(), 4), (Bytes{1, 2, 3, 4}));
    EXPECT_FALSE(image.loadDDS(dir.file("missing.dds").c_str(), true, false));
}

TEST(DDSWriter, HeaderOfACompressedChain) {
    TempDir dir;
    Image image;
    image.loadFromMemory(mallocCopy(randomBytes(43704, 3)), 256, 256, FORMAT_DXT1, true, true);
    ASSERT_EQ(image.getMipMapCount(), 9);
    ASSERT_TRUE(image.saveDDS(dir.file("c.dds").c_str(), true));
    Bytes f = readBytes(dir.file("c.dds"));
    ASSERT_EQ(f.size(), 128u + 43704u);
    EXPECT_EQ(memcmp(f.data(), "DDS ", 4), 0);
    EXPECT_EQ(get32(f, 4), 124u);
    // These words carry the mipmap bits: 0x20000 here and 0x400008 at offset 108. A single level
    // is written without them, as 0x1007 and 0x1000 in the next test.
    EXPECT_EQ(get32(f, 8), 0x21007u);
    EXPECT_EQ(get32(f, 12), 256u);
    EXPECT_EQ(get32(f, 16), 256u);
    EXPECT_EQ(get32(f, 28), 9u);
    EXPECT_EQ(get32(f, 76), 32u);
    EXPECT_EQ(get32(f, 80), 4u);
    EXPECT_EQ(get32(f, 84), code("DXT1"));
    EXPECT_EQ(get32(f, 88), 0u);
    EXPECT_EQ(get32(f, 108), 0x401008u);
    EXPECT_EQ(Bytes(f.begin() + 128, f.end()), levelBytes(image.getPixels(), 43704));
}

TEST(DDSWriter, UncompressedPixelFormats) {
    struct Case {
        FORMAT format;
        uint32_t flags, bits, red, green, blue, alpha;
    } cases[] = {
        {FORMAT_I8, 0x20000, 8, 0xFF, 0, 0, 0},
        {FORMAT_IA8, 0x20001, 16, 0xFF, 0, 0, 0xFF00},
        {FORMAT_RGB8, 0x40, 24, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
        {FORMAT_RGBA8, 0x41, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
        {FORMAT_RGB565, 0x40, 16, 0xF800, 0x07E0, 0x001F, 0},
    };
    TempDir dir;
    for (const Case &c : cases) {
        Image image;
        image.loadFromMemory(mallocCopy(Bytes(4 * 4 * 4)), 4, 4, c.format, true, false);
        ASSERT_TRUE(image.saveDDS(dir.file("u.dds").c_str(), true)) << c.format;
        Bytes f = readBytes(dir.file("u.dds"));
        // All cases write to the same path. RGB565 gives 160 bytes after the 192 of RGBA8, so a
        // save that failed to cut the old file short would show here.
        EXPECT_EQ(f.size(), 128u + 16 * getBytesPerPixel(c.format)) << c.format;
        EXPECT_EQ(get32(f, 8), 0x1007u) << c.format;
        EXPECT_EQ(get32(f, 28), 0u) << c.format;
        EXPECT_EQ(get32(f, 80), c.flags) << c.format;
        EXPECT_EQ(get32(f, 84), 0u) << c.format;
        EXPECT_EQ(get32(f, 88), c.bits) << c.format;
        EXPECT_EQ(get32(f, 92), c.red) << c.format;
        EXPECT_EQ(get32(f, 96), c.green) << c.format;
        EXPECT_EQ(get32(f, 100), c.blue) << c.format;
        EXPECT_EQ(get32(f, 104), c.alpha) << c.format;
        EXPECT_EQ(get32(f, 108), 0x1000u) << c.format;
    }
}

TEST(DDSWriter, WritesBlueFirstAndLeavesTheImageAlone) {
    TempDir dir;
    Bytes pixels = {1, 2, 3, 4, 5, 6};
    Image image;
    image.loadFromMemory(mallocCopy(pixels), 2, 1, FORMAT_RGB8, true, false);
    ASSERT_TRUE(image.saveDDS(dir.file("s.dds").c_str(), true));
    Bytes f = readBytes(dir.file("s.dds"));
    EXPECT_EQ(Bytes(f.begin() + 128, f.end()), (Bytes{3, 2, 1, 6, 5, 4}));
    // The swap to blue first must happen on a copy or while writing, not in the image's own
    // pixels.
    EXPECT_EQ(levelBytes(image.getPixels(), 6), pixels);
}

TEST(DDSWriter, RefusesFormatsItCannotHold) {
    TempDir dir;
    for (FORMAT format : {FORMAT_I16, FORMAT_RGBA32F, FORMAT_D16, FORMAT_NONE}) {
        Image image;
        image.loadFromMemory(mallocCopy(Bytes(64)), 2, 2, format, true, false);
        EXPECT_FALSE(image.saveDDS(dir.file("r.dds").c_str(), true)) << format;
        // The refusal has to come before the file is opened for writing, or an empty file would be
        // left behind.
        EXPECT_FALSE(fileExists(dir.file("r.dds"))) << format;
    }
}

TEST(DDSReader, SixteenBitFilesAreToldApartByTheirMasks) {
    struct Case {
        uint32_t red, green, blue, alpha;
        FORMAT format;
    } cases[] = {
        {0xF800, 0x07E0, 0x001F, 0, FORMAT_RGB565},
        {0xFF, 0, 0, 0xFF00, FORMAT_IA8},
        {0xFFFF, 0, 0, 0, FORMAT_I16},
        {0x7C00, 0x03E0, 0x001F, 0, FORMAT_I16}, // 5:5:5 is no format of ours
    };
    for (const Case &c : cases) {
        // ddsHeader sets only the alpha mask, so the three colour masks are patched in before the
        // data is appended.
        Bytes header = ddsHeader(2, 2, 0, 0, 16, c.alpha);
        put32(header, 92, c.red);
        put32(header, 96, c.green);
        put32(header, 100, c.blue);
        Bytes file = ddsFile(header, randomBytes(8, 4));
        Image image;
        ASSERT_TRUE(image.readDDS(file.data(), file.size(), true, false)) << c.format;
        EXPECT_EQ(image.getFormat(), c.format);
        // Relies on randomBytes giving the same bytes for the same seed. Red and blue swapping is
        // on, yet 16-bit pixels must come through untouched.
        EXPECT_EQ(levelBytes(image.getPixels(), 8), randomBytes(8, 4)) << c.format;
    }

    // What the writer makes of a 5:6:5 chain comes back as it was.
    TempDir dir;
    // Two bytes a pixel over the levels 4 x 4, 2 x 2 and 1 x 1.
    Bytes chain = randomBytes(2 * (16 + 4 + 1), 5);
    Image image;
    image.loadFromMemory(mallocCopy(chain), 4, 4, FORMAT_RGB565, true, true);
    ASSERT_TRUE(image.saveDDS(dir.file("565.dds").c_str(), true));
    Image back;
    ASSERT_TRUE(back.loadDDS(dir.file("565.dds").c_str(), true, true));
    EXPECT_EQ(back.getFormat(), FORMAT_RGB565);
    EXPECT_EQ(back.getMipMapCount(), 3);
    EXPECT_EQ(levelBytes(back.getPixels(), chain.size()), chain);
}
