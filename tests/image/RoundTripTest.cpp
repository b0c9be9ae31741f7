#include "image/Image.h"

#include "ImageTestUtil.h"

#include <gtest/gtest.h>
#include <squish.h>

#include <string>

namespace {

// What a reader gives back for an image written from `source`: grey images
// come back through their grey palette as RGB8 (DDS keeps I8), and PCX has
// no alpha plane.
Bytes expectedBack(const std::string &ext, FORMAT format, const Bytes &source, FORMAT &backFormat) {
    if (ext == ".dds" || (format != FORMAT_I8 && !(ext == ".pcx" && format == FORMAT_RGBA8))) {
        backFormat = format;
        return source;
    }
    Bytes rgb;
    int c = getChannelCount(format);
    for (size_t i = 0; i < source.size(); i += c) {
        if (c == 1) append(rgb, {source[i], source[i], source[i]});
        else append(rgb, {source[i], source[i + 1], source[i + 2]});
    }
    backFormat = FORMAT_RGB8;
    return rgb;
}

} // namespace

TEST(RoundTrip, EveryWriterThroughItsReader) {
    TempDir dir;
    const int width = 7, height = 5; // odd, so BMP rows are padded
    for (const char *ext : {".dds", ".tga", ".bmp", ".pcx"}) {
        for (FORMAT format : {FORMAT_I8, FORMAT_RGB8, FORMAT_RGBA8}) {
            for (bool rgbOrder : {true, false}) {
                // The PCX writer keeps the stored order, which only red-first images need.
                if (!rgbOrder && std::string(ext) == ".pcx") continue;
                Bytes source = randomBytes(width * height * getBytesPerPixel(format), format * 10 + rgbOrder);
                Image image;
                image.loadFromMemory(mallocCopy(source), width, height, format, true, false);
                std::string name = dir.file(std::string("rt") + ext);
                ASSERT_TRUE(image.saveImage(name.c_str(), rgbOrder)) << ext << " " << format;
                EXPECT_EQ(levelBytes(image.getPixels(), source.size()), source) << ext << " changed the Image";

                Image back;
                ASSERT_TRUE(back.loadImage(name.c_str(), rgbOrder, MIPMAPS_NONE)) << ext << " " << format;
                FORMAT backFormat;
                Bytes expected = expectedBack(ext, format, source, backFormat);
                EXPECT_EQ(back.getFormat(), backFormat) << ext << " " << format;
                EXPECT_EQ(back.getWidth(), width);
                EXPECT_EQ(back.getHeight(), height);
                EXPECT_EQ(levelBytes(back.getPixels(), expected.size()), expected)
                    << ext << " format " << format << " rgbOrder " << rgbOrder;
            }
        }
    }
}

// The scene generator writes DXT5 textures it compressed itself and RGB8
// textures with chains from createMipMaps; both must come back level for level.
TEST(RoundTrip, DDSChains) {
    TempDir dir;
    struct Case {
        FORMAT format;
        int size;
    } cases[] = {{FORMAT_DXT5, 64}, {FORMAT_RGB8, 32}, {FORMAT_RGBA8, 16}};
    for (const Case &c : cases) {
        Image image;
        Image sizing;
        sizing.loadFromMemory(nullptr, c.size, c.size, c.format, true, false);
        unsigned chainBytes = sizing.getMipMappedSize(0, ALL_MIPMAPS);
        if (isCompressedFormat(c.format)) {
            // Each level compressed by libsquish, as the scene generator does.
            Bytes blocks;
            for (int l = 0, size = c.size; l < sizing.getMipMapCountFromDimensions(); l++, size /= 2) {
                Bytes rgba = randomBytes(size_t(size) * size * 4, 9 + l);
                Bytes level(squish::GetStorageRequirements(size, size, squish::kDxt5));
                squish::CompressImage(rgba.data(), size, size, level.data(), squish::kDxt5);
                append(blocks, level);
            }
            ASSERT_EQ(blocks.size(), chainBytes);
            image.loadFromMemory(mallocCopy(blocks), c.size, c.size, c.format, true, true);
        } else {
            image.loadFromMemory(mallocCopy(randomBytes(sizing.getMipMappedSize(0, 1), 9)), c.size, c.size, c.format,
                                 true, false);
            ASSERT_TRUE(image.createMipMaps());
        }
        ASSERT_EQ(image.getMipMapCount(), sizing.getMipMapCountFromDimensions());
        Bytes chain = levelBytes(image.getPixels(), chainBytes);
        ASSERT_TRUE(image.saveImage(dir.file("chain.dds").c_str(), true));

        Image back;
        ASSERT_TRUE(back.loadImage(dir.file("chain.dds").c_str(), true, MIPMAPS_GENERATE)) << c.format;
        EXPECT_EQ(back.getFormat(), c.format);
        EXPECT_EQ(back.getMipMapCount(), image.getMipMapCount());
        EXPECT_EQ(levelBytes(back.getPixels(), chainBytes), chain) << c.format;
    }
}
