// Files our writers make, read by ImageMagick and by Pillow: every format
// and pixel type that each of them can read must decode to the pixels the
// Image held.

#include "image/Image.h"

#include "ExternalPrograms.h"
#include "ImageTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

const int WIDTH = 37, HEIGHT = 21;

class WrittenFiles : public ::testing::Test {
protected:
    void SetUp() override {
        magick = hasMagick();
        pillow = hasPillow();
        if (!magick && !pillow) GTEST_SKIP() << "neither ImageMagick nor Pillow is installed";
    }

    TempDir dir;
    bool magick = false, pillow = false;
};

// The pixels of a source image as the other programs should see them:
// compressed images as our decompression gives them.
Bytes expectedRGBA(const Image &image) {
    if (!isCompressedFormat(image.getFormat())) return toRGBA(image);
    Image copy;
    unsigned size = image.getMipMappedSize(0, 1);
    copy.loadFromMemory(mallocCopy(levelBytes(image.getPixels(), size)), image.getWidth(), image.getHeight(),
                        image.getFormat(), true, false);
    copy.decompress(true);
    return toRGBA(copy);
}

} // namespace

TEST_F(WrittenFiles, ReadByImageMagickAndPillow) {
    // Channels compared per program (0: it cannot read that kind of file);
    // a reader that drops alpha is compared on colour. Compressed blocks are
    // within the endpoint expansion of our decoder, which shifts 5:6:5
    // fields where the others scale them.
    struct Case {
        const char *ext;
        FORMAT format;
        int magickChannels, pillowChannels, tolerance;
    } cases[] = {
        {".tga", FORMAT_I8, 3, 3, 0},     {".tga", FORMAT_RGB8, 3, 3, 0},   {".tga", FORMAT_RGBA8, 4, 4, 0},
        {".bmp", FORMAT_I8, 3, 3, 0},     {".bmp", FORMAT_RGB8, 3, 3, 0},   {".bmp", FORMAT_RGBA8, 4, 3, 0},
        {".pcx", FORMAT_I8, 3, 3, 0},     {".pcx", FORMAT_RGB8, 3, 3, 0},   {".pcx", FORMAT_RGBA8, 3, 3, 0},
        {".dds", FORMAT_I8, 3, 3, 0},     {".dds", FORMAT_IA8, 0, 4, 0},    {".dds", FORMAT_RGB8, 3, 3, 0},
        {".dds", FORMAT_RGBA8, 4, 4, 0},  {".dds", FORMAT_RGB565, 3, 0, 0}, {".dds", FORMAT_DXT1, 3, 3, 8},
        {".dds", FORMAT_DXT3, 4, 4, 8},   {".dds", FORMAT_DXT5, 4, 4, 8},   {".dds", FORMAT_ATI2, 0, 2, 8},
    };
    for (const auto &c : cases) {
        Image sizing;
        sizing.loadFromMemory(nullptr, WIDTH, HEIGHT, c.format, true, false);
        Image image;
        image.loadFromMemory(mallocCopy(randomBytes(sizing.getMipMappedSize(0, 1), 40 + c.format)), WIDTH, HEIGHT,
                             c.format, true, false);
        std::string what = std::string(c.ext) + " format " + std::to_string(c.format);
        std::string file = dir.file(std::string("w") + c.ext);
        ASSERT_TRUE(image.saveImage(file.c_str(), true)) << what;
        Bytes expected = expectedRGBA(image);
        // PCX keeps no alpha.
        if (std::string(c.ext) == ".pcx") {
            for (size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
        }

        if (magick && c.magickChannels) {
            int worst = worstDifference(decodeWithMagick(file, dir), expected, c.magickChannels);
            EXPECT_GE(worst, 0) << what << " read by ImageMagick: no picture of that size";
            EXPECT_LE(worst, c.tolerance) << what << " read by ImageMagick";
        }
        Decoded reference;
        if (pillow && c.pillowChannels) {
            ASSERT_TRUE(decodeWithPillow(file, dir, reference)) << what << " read by Pillow";
            if (c.format == FORMAT_ATI2) {
                // Pillow takes ATI2 for BC5, with x in the first half of a
                // block; ATI2 keeps x in the second.
                for (size_t i = 0; i < reference.rgba.size(); i += 4) std::swap(reference.rgba[i], reference.rgba[i + 1]);
            }
            int worst = worstDifference(reference.rgba, expected, c.pillowChannels);
            EXPECT_GE(worst, 0) << what << " read by Pillow: no picture of that size";
            EXPECT_LE(worst, c.tolerance) << what << " read by Pillow";
        }
    }
}
