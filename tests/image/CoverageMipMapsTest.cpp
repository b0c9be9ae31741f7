/*
 * Checks mipmap chains built to hold the share of texels that pass an alpha cut-off, by setting
 * them against plain chains made from the same pixels. Both images of a pair start from their own
 * copy of the source; one gets createMipMaps, the other createCoverageMipMaps, and the levels are
 * then compared by coverage or byte for byte. A refused call must leave the single loaded level as
 * it was.
 */
#include "image/Image.h"

#include "ImageTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const int SIZE = 128;

Bytes chainBytes(const Image &image) {
    return levelBytes(image.getPixels(), image.getMipMappedSize(0, image.getMipMapCount()));
}

} // namespace

TEST(CoverageMipMaps, EveryLevelKeepsLevelZerosShareAboveTheCutOff) {
    for (FORMAT format : {FORMAT_IA8, FORMAT_RGBA8}) {
        for (float cutoff : {0.25f, 0.5f, 0.75f}) {
            int c = getChannelCount(format);
            Image plain, kept;
            plain.loadFromMemory(mallocCopy(fenceMask(SIZE, c)), SIZE, SIZE, format, true, false);
            kept.loadFromMemory(mallocCopy(fenceMask(SIZE, c)), SIZE, SIZE, format, true, false);
            ASSERT_TRUE(plain.createMipMaps());
            ASSERT_TRUE(kept.createCoverageMipMaps(cutoff));
            ASSERT_EQ(kept.getMipMapCount(), 8);

            double share = kept.getAlphaCoverage(0, cutoff);
            ASSERT_EQ(share, plain.getAlphaCoverage(0, cutoff));
            double worstPlain = 0;
            for (int l = 1; l < kept.getMipMapCount(); l++) {
                // One texel's share of the level, the finest step its coverage can move in: 1/4096
                // at 64 x 64, 1/4 at 2 x 2. A level may miss the target by one such step; the
                // factor 1.0001 leaves room for rounding.
                double texel = 1.0 / (kept.getWidth(l) * kept.getHeight(l));
                EXPECT_LE(std::fabs(kept.getAlphaCoverage(l, cutoff) - share), texel * 1.0001)
                    << "format " << format << " cutoff " << cutoff << " level " << l;
                worstPlain = std::fmax(worstPlain, std::fabs(plain.getAlphaCoverage(l, cutoff) - share) / texel);

                // Only alpha changes: the colour bytes are those of the plain chain.
                const unsigned char *a = plain.getPixels(l), *b = kept.getPixels(l);
                for (int i = 0; i < kept.getWidth(l) * kept.getHeight(l) * c; i++) {
                    // Alpha is the last byte of a pixel: offsets 1, 3, 5 in IA8, but 3, 7, 11 in
                    // RGBA8.
                    if (i % c != c - 1) {
                        ASSERT_EQ(a[i], b[i]) << "level " << l << " byte " << i;
                    }
                }
            }
            // The fixture shows the fault: plain mips drift by many texels.
            EXPECT_GT(worstPlain, 4.0) << "format " << format << " cutoff " << cutoff;
        }
    }
}

TEST(CoverageMipMaps, ChainsThatAlreadyKeepTheirCoverageAreThePlainOnes) {
    // Opaque, and a checkerboard of 8 x 8 cells, whose levels stay binary
    // down to 2 x 2 and average to just above half at 1 x 1.
    Bytes opaque(16 * 16 * 2, 255), cells;
    for (int y = 0; y < 16; y++) {
        // At x = 3, y = 9 the cell numbers are 0 and 1, which differ, so alpha is 255; at x = 9, y
        // = 9 they agree and it is 0.
        for (int x = 0; x < 16; x++) append(cells, {uint8_t(x), uint8_t(((x / 8) ^ (y / 8)) & 1 ? 255 : 0)});
    }
    for (const Bytes *source : {&opaque, &cells}) {
        Image plain, kept;
        plain.loadFromMemory(mallocCopy(*source), 16, 16, FORMAT_IA8, true, false);
        kept.loadFromMemory(mallocCopy(*source), 16, 16, FORMAT_IA8, true, false);
        ASSERT_TRUE(plain.createMipMaps());
        ASSERT_TRUE(kept.createCoverageMipMaps(0.5f));
        EXPECT_EQ(chainBytes(kept), chainBytes(plain));
    }
}

TEST(CoverageMipMaps, RefusesFormatsWithoutEightBitAlphaAndBadCutOffs) {
    // NAN has a case of its own because every ordered comparison with it is false, so a check for
    // "below 0 or above 1" alone would let it through.
    struct Case {
        FORMAT format;
        float cutoff;
    } cases[] = {{FORMAT_RGB8, 0.5f}, {FORMAT_I8, 0.5f}, {FORMAT_DXT5, 0.5f}, {FORMAT_RGBA8, -0.1f},
                 {FORMAT_RGBA8, 1.5f}, {FORMAT_RGBA8, NAN}};
    for (const Case &c : cases) {
        // Sized for RGBA8, the largest format in the table. The check below compares 64 bytes,
        // which is all of level 0 for I8 and DXT5 and so within bounds for every case.
        Bytes pixels = randomBytes(8 * 8 * 4, 3);
        Image image;
        image.loadFromMemory(mallocCopy(pixels), 8, 8, c.format, true, false);
        EXPECT_FALSE(image.createCoverageMipMaps(c.cutoff)) << c.format << " " << c.cutoff;
        EXPECT_EQ(image.getMipMapCount(), 1);
        EXPECT_EQ(levelBytes(image.getPixels(), 64), Bytes(pixels.begin(), pixels.begin() + 64));
    }
    Image rgb;
    rgb.loadFromMemory(mallocCopy(Bytes(12)), 2, 2, FORMAT_RGB8, true, false);
    // -1 lies outside the range of a share, so it cannot be mistaken for a level where nothing
    // passes.
    EXPECT_EQ(rgb.getAlphaCoverage(0, 0.5f), -1.0);
    EXPECT_EQ(rgb.getAlphaCoverage(1, 0.5f), -1.0);
}
