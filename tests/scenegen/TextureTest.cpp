// The demo's textures as the image library reads them: sizes, formats,
// complete mip chains that are really filtered, and see-through alpha.

#include <gtest/gtest.h>

#include <cstdio>

#include "image/Image.h"
#include "tests/scenegen/SceneData.h"

namespace {

struct TextureCase {
    const char *file;
    int size;
    FORMAT format;
};

const TextureCase TEXTURES[] = {
    {"floor_wood_3.dds", 512, FORMAT_RGB8}, {"floor6.dds", 512, FORMAT_RGB8},  {"floor_wood_4.dds", 512, FORMAT_RGB8},
    {"fence.dds", 512, FORMAT_DXT5},        {"grate1.dds", 1024, FORMAT_DXT5}, {"grate4b.dds", 128, FORMAT_DXT5},
    {"grate.dds", 256, FORMAT_DXT5},
};

uint32_t readWord(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// Mean of one channel over a level of an uncompressed image.
double mean(const Image &image, int level, int channel) {
    int channels = getChannelCount(image.getFormat());
    const unsigned char *p = image.getPixels(level);
    size_t n = size_t(image.getWidth(level)) * image.getHeight(level);
    double sum = 0;
    for (size_t i = 0; i < n; i++)
        sum += p[i * channels + channel];
    return sum / n;
}

TEST(SceneTexture, HoldsItsWholeMipChainInTheFile) {
    for (const TextureCase &c : TEXTURES) {
        SCOPED_TRACE(c.file);
        std::string path = dataPath(std::string("Textures/") + c.file);
        Image image;
        ASSERT_TRUE(image.loadDDS(path.c_str(), true, true));
        EXPECT_EQ(image.getWidth(), c.size);
        EXPECT_EQ(image.getHeight(), c.size);
        EXPECT_EQ(image.getFormat(), c.format);
        int levels = image.getMipMapCountFromDimensions();
        EXPECT_EQ(image.getMipMapCount(), levels);

        FILE *file = fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        unsigned char header[128];
        ASSERT_EQ(fread(header, 1, 128, file), 128u);
        fseek(file, 0, SEEK_END);
        long size = ftell(file);
        fclose(file);
        EXPECT_EQ(readWord(header + 28), uint32_t(levels)) << "mip-map count in the header";
        EXPECT_EQ(size, 128 + long(image.getMipMappedSize(0, levels)));
    }
}

// The smallest level is the average of the largest, channel by channel, as a
// box-filtered chain gives; a chain of garbage or of copies of level 0 would
// not be.
TEST(SceneTexture, LowerLevelsAreFilteredFromTheFirst) {
    for (const TextureCase &c : TEXTURES) {
        SCOPED_TRACE(c.file);
        Image image;
        ASSERT_TRUE(image.loadDDS(dataPath(std::string("Textures/") + c.file).c_str(), true, true));
        ASSERT_TRUE(image.decompress(true));
        int last = image.getMipMapCount() - 1;
        for (int channel = 0; channel < getChannelCount(image.getFormat()); channel++) {
            SCOPED_TRACE(channel);
            // Block compression and rounding at every level move the mean a little.
            EXPECT_NEAR(mean(image, last, channel), mean(image, 0, channel), 12.0);
        }
    }
}

// A fence or grate is mostly holes and bars with only a thin band of partial
// coverage along the bar edges, so alpha testing, alpha to coverage and
// blending each have both to work on.
TEST(SeeThroughTexture, HasClearHolesAndSolidBars) {
    for (const TextureCase &c : TEXTURES) {
        if (c.format != FORMAT_DXT5)
            continue;
        SCOPED_TRACE(c.file);
        Image image;
        ASSERT_TRUE(image.loadDDS(dataPath(std::string("Textures/") + c.file).c_str(), true, true));
        ASSERT_TRUE(image.decompress(true));
        const unsigned char *p = image.getPixels(0);
        size_t n = size_t(c.size) * c.size, clear = 0, solid = 0;
        for (size_t i = 0; i < n; i++) {
            if (p[i * 4 + 3] < 16)
                clear++;
            else if (p[i * 4 + 3] > 240)
                solid++;
        }
        EXPECT_GT(clear, n / 5);
        EXPECT_GT(solid, n / 10);
        EXPECT_GT(clear + solid, n * 8 / 10);
    }
}

} // namespace
