// DXT compression: what our decoder makes of the blocks, against libsquish's
// blocks decoded the same way, and alpha kept on its side of a cut-off.

#include "image/Image.h"

#include "ImageTestUtil.h"

#include <gtest/gtest.h>
#include <squish.h>

#include <cmath>
#include <cstdint>

namespace {

// A picture with what textures have: smooth gradients, edges, noise, and an
// alpha of solid and open regions joined by ramps.
Bytes texturePixels(int w, int h, uint32_t seed) {
    Bytes noise = randomBytes(size_t(w) * size_t(h), seed), pixels(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned char *p = &pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const int n = noise[size_t(y) * size_t(w) + size_t(x)] / 8;
            p[0] = uint8_t(std::min(255, x * 255 / w + n));
            p[1] = uint8_t(((x / 8 + y / 8) % 2 ? 200 : 40) + n);
            p[2] = uint8_t(std::min(255, y * 255 / h + n / 2));
            const float wire = std::fabs(std::sin(float(x + y) * 0.35f));
            p[3] = uint8_t(std::lround(255.0f * std::min(1.0f, std::max(0.0f, (wire - 0.6f) * 4.0f))));
        }
    return pixels;
}

// Root mean square error over the colour channels (and alpha when
// withAlpha) of blocks decoded by our decoder, against the pixels.
double decodedError(const Bytes &blocks, FORMAT format, const Bytes &pixels, int w, int h, bool withAlpha) {
    Image image;
    image.loadFromMemory(mallocCopy(blocks), w, h, format, true, false);
    EXPECT_TRUE(image.decompress(true));
    const int c = getChannelCount(image.getFormat());
    double sum = 0;
    size_t n = 0;
    for (size_t p = 0; p < size_t(w) * size_t(h); p++)
        for (int k = 0; k < (withAlpha ? 4 : 3); k++, n++) {
            const double d = double(image.getPixels()[p * size_t(c) + size_t(k)]) - double(pixels[p * 4 + size_t(k)]);
            sum += d * d;
        }
    return std::sqrt(sum / double(n));
}

Bytes ourBlocks(const Bytes &pixels, int w, int h, FORMAT format) {
    Image image;
    image.loadFromMemory(mallocCopy(pixels), w, h, FORMAT_RGBA8, true, false);
    EXPECT_TRUE(image.compress(format, true));
    EXPECT_EQ(image.getFormat(), format);
    return levelBytes(image.getPixels(), image.getMipMappedSize(0, 1));
}

// The error of libsquish's blocks decoded by libsquish, against the pixels.
double squishError(const Bytes &blocks, int flags, const Bytes &pixels, int w, int h, bool withAlpha) {
    Bytes decoded(pixels.size());
    squish::DecompressImage(decoded.data(), w, h, blocks.data(), flags);
    double sum = 0;
    size_t n = 0;
    for (size_t p = 0; p < size_t(w) * size_t(h); p++)
        for (size_t k = 0; k < (withAlpha ? 4u : 3u); k++, n++) {
            const double d = double(decoded[p * 4 + k]) - double(pixels[p * 4 + k]);
            sum += d * d;
        }
    return std::sqrt(sum / double(n));
}

// Decoded by our decoder, our blocks come within a few percent of
// libsquish's best (its iterative cluster fit, decoded by libsquish) and
// beat its range fit; the figures are printed to be seen.
TEST(Compress, ErrorIsNearLibsquishsClusterFit) {
    const int w = 64, h = 64;
    const Bytes texture = texturePixels(w, h, 7);
    const struct {
        FORMAT format;
        int flags;
        bool alpha;
    } cases[] = {
        {FORMAT_DXT1, squish::kDxt1, false}, {FORMAT_DXT3, squish::kDxt3, true}, {FORMAT_DXT5, squish::kDxt5, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        // DXT1 here is opaque: libsquish would make its open texels black.
        Bytes pixels = texture;
        if (!c.alpha)
            for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        Bytes cluster(size_t(squish::GetStorageRequirements(w, h, c.flags))), range(cluster.size());
        squish::CompressImage(pixels.data(), w, h, cluster.data(), c.flags | squish::kColourIterativeClusterFit);
        squish::CompressImage(pixels.data(), w, h, range.data(), c.flags | squish::kColourRangeFit);
        const double ours = decodedError(ourBlocks(pixels, w, h, c.format), c.format, pixels, w, h, c.alpha);
        const double clusterError = squishError(cluster, c.flags, pixels, w, h, c.alpha);
        const double rangeError = squishError(range, c.flags, pixels, w, h, c.alpha);
        printf("format %d: error %.2f, libsquish cluster fit %.2f, range fit %.2f\n", c.format, ours, clusterError,
               rangeError);
        EXPECT_LT(ours, 1.1 * clusterError);
        EXPECT_LT(ours, rangeError);
    }
}
// Compressed with a cut-off, every texel of every level passes an alpha test
// at it exactly when it passed before; without one, alphas near the cut-off
// fall on either side (at some cut-offs).
TEST(Compress, WithACutOffEveryTexelStaysOnItsSide) {
    const int size = 32;
    for (FORMAT format : {FORMAT_DXT3, FORMAT_DXT5}) {
        int flippedWithout = 0;
        for (float cutoff : {0.25f, 0.5f, 0.9f}) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", cut-off " << cutoff);
            Image source;
            size_t bytes = 0;
            for (int s = size; s > 0; s >>= 1) bytes += size_t(s) * size_t(s) * 4;
            Bytes pixels = texturePixels(size, size, 3);
            // Lower levels of noise, so that every level has alphas near the cut-off.
            Bytes rest = randomBytes(bytes - pixels.size(), 11);
            pixels.insert(pixels.end(), rest.begin(), rest.end());
            source.loadFromMemory(mallocCopy(pixels), size, size, FORMAT_RGBA8, true, true);
            const int threshold = int(std::floor(double(cutoff) * 255.0));
            for (bool kept : {true, false}) {
                Image image;
                image.loadFromMemory(mallocCopy(pixels), size, size, FORMAT_RGBA8, true, true);
                ASSERT_TRUE(image.compress(format, true, kept ? cutoff : -1.0f));
                ASSERT_TRUE(image.decompress(true));
                ASSERT_EQ(image.getMipMapCount(), source.getMipMapCount());
                for (int l = 0; l < image.getMipMapCount(); l++) {
                    int flipped = 0;
                    for (int i = 0; i < image.getWidth(l) * image.getHeight(l); i++) {
                        const bool passes = image.getPixels(l)[4 * i + 3] > threshold;
                        flipped += passes != (source.getPixels(l)[4 * i + 3] > threshold);
                    }
                    if (kept) EXPECT_EQ(flipped, 0) << "level " << l;
                    else flippedWithout += flipped;
                }
            }
        }
        EXPECT_GT(flippedWithout, 0) << "format " << format;
    }
}

// Levels narrower than a block and sizes that are no multiple of four: a
// colour the endpoints hold exactly comes back exactly in every pixel of
// every level, and DXT1 drops alpha as its decoder does.
TEST(Compress, EveryLevelOfAnOddSizeComesBack) {
    const int w = 6, h = 10;
    for (FORMAT format : {FORMAT_DXT1, FORMAT_DXT3, FORMAT_DXT5}) {
        SCOPED_TRACE(format);
        Image image;
        size_t bytes = 0;
        for (int l = 0, lw = w, lh = h; l < 4; l++, lw = std::max(1, lw / 2), lh = std::max(1, lh / 2))
            bytes += size_t(lw) * size_t(lh) * 4;
        Bytes pixels(bytes);
        for (size_t i = 0; i < bytes; i += 4) {
            pixels[i] = 248;
            pixels[i + 1] = 100;
            pixels[i + 2] = 8;
            pixels[i + 3] = 0;
        }
        image.loadFromMemory(mallocCopy(pixels), w, h, FORMAT_RGBA8, true, true);
        ASSERT_EQ(image.getMipMapCount(), 4);
        ASSERT_TRUE(image.compress(format, true));
        ASSERT_TRUE(image.decompress(true));
        const int c = getChannelCount(image.getFormat());
        EXPECT_EQ(c, format == FORMAT_DXT1 ? 3 : 4);
        for (int l = 0; l < 4; l++)
            for (int i = 0; i < image.getWidth(l) * image.getHeight(l); i++) {
                const unsigned char *p = image.getPixels(l) + i * c;
                ASSERT_EQ(Bytes(p, p + c), format == FORMAT_DXT1 ? (Bytes{248, 100, 8}) : (Bytes{248, 100, 8, 0}))
                    << "level " << l << ", pixel " << i;
            }
    }
}

TEST(Compress, RefusesOtherFormatsAndLeavesTheImage) {
    Image grey;
    grey.loadFromMemory(mallocCopy(Bytes(16, 7)), 4, 4, FORMAT_I8, true, false);
    EXPECT_FALSE(grey.compress(FORMAT_DXT5, true));
    EXPECT_EQ(grey.getFormat(), FORMAT_I8);
    Image colour;
    colour.loadFromMemory(mallocCopy(Bytes(48, 7)), 4, 4, FORMAT_RGB8, true, false);
    for (FORMAT target : {FORMAT_ATI2, FORMAT_RGBA8}) EXPECT_FALSE(colour.compress(target, true));
    EXPECT_EQ(colour.getFormat(), FORMAT_RGB8);
    EXPECT_EQ(levelBytes(colour.getPixels(), 48), Bytes(48, 7));
}

}  // namespace
