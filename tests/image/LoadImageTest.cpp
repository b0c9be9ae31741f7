/*
 * Writes small pictures to a temporary directory and reads them back through loadImage. The tests
 * check which reader a name selects, which size and level count a mip-map mode yields, and what a
 * generated level holds. Most of the input files come from the library's own saveImage, so a
 * failure here can lie in the writer as well as in the reader.
 */
#include "image/Image.h"

#include "ImageTestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Saves a random one-channel picture in the format that the extension of name selects. A failed
// ASSERT leaves just this helper, so the calling test carries on and fails later at its own load.
void saveGrey(const std::string &name, int width, int height) {
    Image image;
    image.loadFromMemory(mallocCopy(randomBytes(width * height, 11)), width, height, FORMAT_I8, true, false);
    ASSERT_TRUE(image.saveImage(name.c_str(), true)) << name;
}

} // namespace

TEST(LoadImage, PicksTheReaderByExtension) {
    TempDir dir;
    saveGrey(dir.file("a.dds"), 2, 2);
    saveGrey(dir.file("b.DDS"), 2, 2);
    saveGrey(dir.file("c.Tga"), 2, 2);
    saveGrey(dir.file("e.bmp"), 2, 2);
    saveGrey(dir.file("f.pcx"), 2, 2);
    // A DDS file with another extension is not read as DDS.
    std::filesystem::copy_file(dir.file("a.dds"), dir.file("g.tga"));
    std::filesystem::copy_file(dir.file("a.dds"), dir.file("h.jpg"));
    std::filesystem::copy_file(dir.file("a.dds"), dir.file("noext"));
    // A directory with a readable extension has to fail in the same way as a missing file.
    std::filesystem::create_directory(dir.file("folder.tga"));

    struct Case {
        std::string name;
        bool ok;
        FORMAT format;
    } cases[] = {
        {"a.dds", true, FORMAT_I8},  {"b.DDS", true, FORMAT_I8},   {"c.Tga", true, FORMAT_RGB8},
        {"e.bmp", true, FORMAT_RGB8}, {"f.pcx", true, FORMAT_RGB8}, {"g.tga", false, FORMAT_NONE},
        {"h.jpg", false, FORMAT_NONE}, {"noext", false, FORMAT_NONE}, {"missing.dds", false, FORMAT_NONE},
        {"folder.tga", false, FORMAT_NONE},
    };
    for (const Case &c : cases) {
        Image image;
        // The 2x2 picture loaded first shows that a failed load also empties the image: the format
        // becomes FORMAT_NONE and the pixel pointer null, with nothing left of the old contents.
        image.loadFromMemory(mallocCopy(Bytes(4)), 2, 2, FORMAT_I8, true, false);
        EXPECT_EQ(image.loadImage(dir.file(c.name).c_str(), true, MIPMAPS_NONE), c.ok) << c.name;
        EXPECT_EQ(image.getFormat(), c.format) << c.name;
        if (!c.ok) {
            EXPECT_EQ(image.getPixels(), nullptr) << c.name;
        }
    }
    // The last '.' sits in a directory name: no extension.
    Image image;
    EXPECT_FALSE(image.loadImage("../Textures/floor", true, MIPMAPS_NONE));
}

TEST(LoadImage, PowerOfTwoSizesAndChains) {
    TempDir dir;
    // Sides move to the nearer power of two: 100 becomes 128 but 95 becomes 64, and 3, midway
    // between 2 and 4, goes up to 4. A 128x64 chain has 8 levels, from 128 down to 1. With
    // MIPMAPS_ALLOCATE the 64x32 picture gets its full chain, while the rescaled 100x60 one ends
    // with a single level.
    struct Case {
        int width, height, mode;
        int newWidth, newHeight, levels;
    } cases[] = {
        {100, 60, MIPMAPS_GENERATE, 128, 64, 8},  {95, 40, MIPMAPS_GENERATE, 64, 32, 7},
        {64, 32, MIPMAPS_ALLOCATE, 64, 32, 7},    {100, 60, MIPMAPS_ALLOCATE, 128, 64, 1},
        {100, 60, MIPMAPS_NONE, 100, 60, 1},      {3, 1, MIPMAPS_GENERATE, 4, 1, 3},
        {1, 1, MIPMAPS_GENERATE, 1, 1, 1},
    };
    for (const Case &c : cases) {
        std::string name = dir.file("p.tga");
        saveGrey(name, c.width, c.height);
        Image image;
        ASSERT_TRUE(image.loadImage(name.c_str(), true, c.mode)) << c.width << "x" << c.height;
        EXPECT_EQ(image.getWidth(), c.newWidth) << c.width << "x" << c.height << " mode " << c.mode;
        EXPECT_EQ(image.getHeight(), c.newHeight) << c.width << "x" << c.height << " mode " << c.mode;
        EXPECT_EQ(image.getMipMapCount(), c.levels) << c.width << "x" << c.height << " mode " << c.mode;
    }
}

TEST(LoadImage, GeneratedLevelsAreFilteredFromLevelZero) {
    TempDir dir;
    std::string name = dir.file("m.tga");
    saveGrey(name, 4, 4);
    Image image;
    ASSERT_TRUE(image.loadImage(name.c_str(), true, MIPMAPS_GENERATE));
    // The file comes back with 3 bytes per pixel and 12 per row, so the top left 2x2 block starts
    // at offsets 0, 3, 12 and 15.
    const unsigned char *p = image.getPixels(0);
    const unsigned char *last = image.getPixels(2);
    ASSERT_NE(last, nullptr);
    // Level 1 pixel (0, 0) of a grey picture read as RGB8.
    EXPECT_EQ(image.getPixels(1)[0], (p[0] + p[3] + p[12] + p[15] + 2) / 4);
}

TEST(LoadImage, CompressedFilesKeepTheirSizeAndLevels) {
    TempDir dir;
    Image image;
    // DXT5 stores 16 bytes per 4x4 block, partial blocks counting whole: 3x2 blocks for 12x8, 2x1
    // for 6x4, then one each for 3x2 and 1x1. Width 12 must survive the load although it is no
    // power of two.
    image.loadFromMemory(mallocCopy(randomBytes(3 * 2 * 16 + 2 * 16 + 16 + 16, 12)), 12, 8, FORMAT_DXT5, true, true);
    ASSERT_TRUE(image.saveImage(dir.file("c.dds").c_str(), true));
    Image back;
    ASSERT_TRUE(back.loadImage(dir.file("c.dds").c_str(), true, MIPMAPS_GENERATE));
    EXPECT_EQ(back.getWidth(), 12);
    EXPECT_EQ(back.getMipMapCount(), 4);
    EXPECT_EQ(back.getFormat(), FORMAT_DXT5);
}
