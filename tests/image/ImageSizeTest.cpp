#include "image/ImageSize.h"

#include "image/Image.h"

#include "ImageTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>

// The guard takes the bytes each format really needs for a complete chain,
// and no side longer than the largest texture size.
TEST(ImageSize, LargestAcceptedSizesPerFormat) {
    struct Case {
        int64_t width, height;
        FORMAT format;
        bool accepted;
    } cases[] = {
        {16384, 16384, FORMAT_RGBA8, true},  // 1.43 GB with its chain
        {16384, 16384, FORMAT_DXT1, true},   // 128 MiB at level 0
        {16384, 16384, FORMAT_RGB8, true},
        {16385, 16384, FORMAT_RGBA8, false}, // one past the longest side
        {16384, 16385, FORMAT_DXT1, false},
        {16385, 1, FORMAT_I8, false},
        {16384, 1, FORMAT_I8, true},
        {8192, 8192, FORMAT_RGBA32F, true},    // 1.43 GB
        {16384, 16384, FORMAT_RGBA32F, false}, // 5.7 GB, past the 32-bit sizes
        {16384, 16384, FORMAT_RGBA16, true},   // 2.86 GB
        {16384, 16384, FORMAT_RGB32F, true},   // 3 bytes short of 4 GiB
        {0, 16, FORMAT_RGBA8, false},
        {16, -1, FORMAT_RGBA8, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isReadableSize(c.width, c.height, c.format), c.accepted)
            << c.width << " x " << c.height << " format " << c.format;
    }
    // resize makes 8-bit images of up to four channels.
    EXPECT_TRUE(isReadableSize(16384, 16384));
    EXPECT_FALSE(isReadableSize(16384, 16385));
}

// A 16384 x 16384 DXT1 texture (128 MiB) is read whole; one row of blocks more is refused.
TEST(ImageSize, ReadsTheLargestDXT1Texture) {
    const uint32_t side = 16384;
    Bytes file(128 + size_t(side / 4) * (side / 4) * 8, 0);
    memcpy(file.data(), "DDS ", 4);
    put32(file, 12, side);
    put32(file, 16, side);
    memcpy(file.data() + 84, "DXT1", 4);
    file[128] = 0xAB;
    file.back() = 0xCD;
    Image image;
    ASSERT_TRUE(image.readDDS(file.data(), file.size(), true, false));
    EXPECT_EQ(image.getFormat(), FORMAT_DXT1);
    EXPECT_EQ(image.getWidth(), 16384);
    EXPECT_EQ(image.getPixels()[0], 0xAB);
    EXPECT_EQ(image.getPixels()[file.size() - 129], 0xCD);

    put32(file, 12, side + 4);
    EXPECT_FALSE(image.readDDS(file.data(), file.size(), true, false));
}
