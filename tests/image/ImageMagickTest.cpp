// Files written by ImageMagick (/usr/bin/convert), read by our readers and
// compared with ImageMagick's own decode of the same file.

#include "image/Image.h"

#include "ExternalPrograms.h"
#include "ImageTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Neither side is a multiple of four, so row padding and partly filled blocks are part of each
// comparison. At 3 bytes per pixel a row takes 111 bytes, which a BMP pads to 112, and a DXT file
// needs 10 x 6 blocks to cover the picture.
const int WIDTH = 37, HEIGHT = 21;

class ImageMagick : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests can take
    // the source pictures for granted.
    void SetUp() override {
        if (!hasMagick()) GTEST_SKIP() << "ImageMagick is not installed";
        ASSERT_TRUE(makeSourcePictures(dir, WIDTH, HEIGHT));
    }

    // Tests must load the returned path and not name, since name may carry a format prefix such as
    // "BMP3:".
    std::string make(const std::string &source, const std::string &options, const std::string &name) {
        std::string file = makeWithMagick(dir, source, options, name);
        EXPECT_FALSE(file.empty()) << name;
        return file;
    }

    // An empty result is reported here and caught again by the size check in compare, before
    // anything is indexed.
    Bytes decode(const std::string &file) {
        Bytes rgba = decodeWithMagick(file, dir);
        EXPECT_FALSE(rgba.empty()) << file;
        return rgba;
    }

    TempDir dir;
};

struct Case {
    const char *what;
    const char *source;
    const char *options;
    const char *name;
    FORMAT format;
    int tolerance; // per channel
};

// The reference has 4 bytes per pixel whatever the image holds. The size and format checks come
// first because the loops index both buffers by them. A failed assertion leaves this function but
// not the caller's loop, so later cases still run.
void compare(const Image &image, const Bytes &reference, const Case &c) {
    ASSERT_EQ(image.getWidth(), WIDTH) << c.what;
    ASSERT_EQ(image.getHeight(), HEIGHT) << c.what;
    ASSERT_EQ(image.getFormat(), c.format) << c.what;
    ASSERT_EQ(reference.size(), size_t(WIDTH * HEIGHT * 4)) << c.what;
    int channels = getChannelCount(c.format);
    int worst = 0;
    for (int p = 0; p < WIDTH * HEIGHT; p++) {
        for (int k = 0; k < channels; k++) {
            // Pixel 10 of an RGB8 image starts at byte 30, but at byte 40 of the reference, whose
            // alpha is then skipped. The bytes are subtracted as ints, so 3 against 10 gives 7 and
            // does not wrap.
            int d = std::abs(image.getPixels()[p * channels + k] - reference[p * 4 + k]);
            if (d > worst) worst = d;
        }
    }
    EXPECT_LE(worst, c.tolerance) << c.what;
}

} // namespace

TEST_F(ImageMagick, UncompressedFilesMatchExactly) {
    const Case cases[] = {
        {"TGA 24 bits", "src.png", "-type truecolor", "a.tga", FORMAT_RGB8, 0},
        {"TGA 24 bits run-length", "src.png", "-type truecolor -compress rle", "b.tga", FORMAT_RGB8, 0},
        {"TGA colour-mapped", "src.png", "-type palette", "n.tga", FORMAT_RGB8, 0},
        {"TGA colour-mapped run-length", "src.png", "-type palette -compress rle", "o.tga", FORMAT_RGB8, 0},
        {"TGA 32 bits", "srca.png", "-type truecoloralpha", "c.tga", FORMAT_RGBA8, 0},
        {"TGA 32 bits run-length", "srca.png", "-type truecoloralpha -compress rle", "d.tga", FORMAT_RGBA8, 0},
        {"BMP 24 bits", "src.png", "-type truecolor", "BMP3:e.bmp", FORMAT_RGB8, 0},
        {"BMP 32 bits", "srca.png", "-type truecoloralpha -define bmp3:alpha=true", "BMP3:f.bmp", FORMAT_RGBA8, 0},
        {"BMP 8 bits", "src.png", "-type palette -compress none", "BMP3:g.bmp", FORMAT_RGB8, 0},
        {"PCX 24 bits", "src.png", "-type truecolor", "h.pcx", FORMAT_RGB8, 0},
        {"PCX 8 bits", "src.png", "-type palette", "i.pcx", FORMAT_RGB8, 0},
        {"DDS uncompressed", "src.png", "-type truecolor -define dds:compression=none -define dds:mipmaps=0", "j.dds", FORMAT_RGB8, 0},
        {"DDS uncompressed with alpha", "srca.png", "-type truecoloralpha -define dds:compression=none", "k.dds", FORMAT_RGBA8, 0},
    };
    for (const Case &c : cases) {
        std::string file = make(c.source, c.options, c.name);
        Image image;
        ASSERT_TRUE(image.loadImage(file.c_str(), true, MIPMAPS_NONE)) << c.what;
        compare(image, decode(file), c);
    }
}

// ImageMagick expands 5:6:5 endpoints to the full 8-bit range, up to 7 above
// our shifted values, and its interpolated colours round differently: within
// 8 in every channel. DXT5 alpha is interpolated alike.
TEST_F(ImageMagick, CompressedDDSWithinTheEndpointExpansion) {
    // The format column names what decompress must produce, not what the file stores.
    const Case cases[] = {
        {"DXT1", "src.png", "-define dds:compression=dxt1 -define dds:mipmaps=0", "l.dds", FORMAT_RGB8, 8},
        {"DXT5", "srca.png", "-define dds:compression=dxt5 -define dds:mipmaps=0", "m.dds", FORMAT_RGBA8, 8},
    };
    for (const Case &c : cases) {
        std::string file = make(c.source, c.options, c.name);
        Image image;
        ASSERT_TRUE(image.loadImage(file.c_str(), true, MIPMAPS_NONE)) << c.what;
        // Checked before decompress, so that a file written without compression cannot pass as a
        // DXT case.
        ASSERT_TRUE(isCompressedFormat(image.getFormat())) << c.what;
        ASSERT_TRUE(image.decompress(true));
        compare(image, decode(file), c);
    }
}
