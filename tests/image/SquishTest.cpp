// DXT decoding against libsquish on random blocks. squish expands 5:6:5
// endpoints by replicating their high bits and interpolates without a
// rounding term; our decoder shifts (red = r5 << 3, green = g6 << 2) and
// rounds colour 2 and 3 as (2 c0 + c1 + 1) / 3. So endpoint colours must equal
// squish's with the replicated low bits cleared, interpolated colours lie
// within the replication error of squish's, and alpha must match exactly.

#include "image/Image.h"

#include "ImageTestUtil.h"

#include <gtest/gtest.h>
#include <squish.h>

namespace {

const int BLOCKS = 2000;

struct Decoded {
    Bytes ours;   // 4x4 pixels, 4 bytes each (RGB8 results widened)
    Bytes squish; // 4x4 RGBA
};

Decoded decodeBoth(FORMAT format, const unsigned char *block, int flags) {
    int size = format == FORMAT_DXT1 ? 8 : 16;
    Image image;
    image.loadFromMemory(mallocCopy(Bytes(block, block + size)), 4, 4, format, true, false);
    EXPECT_TRUE(image.decompress(true));
    int c = getChannelCount(image.getFormat());
    Decoded d{Bytes(64, 255), Bytes(64)};
    for (int p = 0; p < 16; p++) {
        for (int k = 0; k < c; k++) d.ours[4 * p + k] = image.getPixels()[c * p + k];
    }
    squish::Decompress(d.squish.data(), block, flags);
    return d;
}

// The colours of a block as the image library defines them.
void specColours(const unsigned char *cb, bool fourColours, int col[4][3]) {
    unsigned c0 = cb[0] | cb[1] << 8, c1 = cb[2] | cb[3] << 8;
    for (int e = 0; e < 2; e++) {
        unsigned v = e ? c1 : c0;
        col[e][0] = int(v >> 11) * 8;
        col[e][1] = int((v >> 5) & 63) * 4;
        col[e][2] = int(v & 31) * 8;
    }
    for (int i = 0; i < 3; i++) {
        if (fourColours || c0 > c1) {
            col[2][i] = (2 * col[0][i] + col[1][i] + 1) / 3;
            col[3][i] = (col[0][i] + 2 * col[1][i] + 1) / 3;
        } else {
            col[2][i] = (col[0][i] + col[1][i] + 1) / 2;
            col[3][i] = 0;
        }
    }
}

void checkColours(const Decoded &d, const unsigned char *cb, bool fourColours, int blockNumber) {
    int col[4][3];
    specColours(cb, fourColours, col);
    unsigned c0 = cb[0] | cb[1] << 8, c1 = cb[2] | cb[3] << 8;
    bool threeColourMode = !fourColours && c0 <= c1;
    for (int p = 0; p < 16; p++) {
        int index = (cb[4 + p / 4] >> (2 * (p % 4))) & 3;
        for (int i = 0; i < 3; i++) {
            int ours = d.ours[4 * p + i], theirs = d.squish[4 * p + i];
            ASSERT_EQ(ours, col[index][i]) << "block " << blockNumber << " pixel " << p << " channel " << i;
            int mask = i == 1 ? 0xFC : 0xF8;
            if (index < 2) {
                ASSERT_EQ(ours, theirs & mask) << "block " << blockNumber << " pixel " << p;
            } else if (threeColourMode && index == 3) {
                ASSERT_EQ(ours, 0);
                ASSERT_EQ(theirs, 0);
            } else {
                // At most the replicated bits (7 or 3) below, one rounding step above.
                int below = i == 1 ? 4 : 8;
                ASSERT_GE(ours - theirs, -below) << "block " << blockNumber << " pixel " << p;
                ASSERT_LE(ours - theirs, 1) << "block " << blockNumber << " pixel " << p;
            }
        }
    }
}

} // namespace

TEST(Squish, DXT1Colours) {
    Bytes blocks = randomBytes(8 * BLOCKS, 21);
    for (int b = 0; b < BLOCKS; b++) {
        const unsigned char *block = blocks.data() + 8 * b;
        Decoded d = decodeBoth(FORMAT_DXT1, block, squish::kDxt1);
        checkColours(d, block, false, b);
        if (HasFatalFailure()) return;
    }
}

TEST(Squish, DXT3AndDXT5AlphaExactlyAndColoursInFourColourMode) {
    for (FORMAT format : {FORMAT_DXT3, FORMAT_DXT5}) {
        Bytes blocks = randomBytes(16 * BLOCKS, 22 + format);
        int flags = format == FORMAT_DXT3 ? squish::kDxt3 : squish::kDxt5;
        for (int b = 0; b < BLOCKS; b++) {
            const unsigned char *block = blocks.data() + 16 * b;
            Decoded d = decodeBoth(format, block, flags);
            for (int p = 0; p < 16; p++) ASSERT_EQ(d.ours[4 * p + 3], d.squish[4 * p + 3]) << format << " block " << b;
            checkColours(d, block + 8, true, b);
            if (HasFatalFailure()) return;
        }
    }
}

// squish's own two-channel decoder is not usable here; each half of an ATI2
// block is the interpolated block of DXT5 alpha, which squish decodes.
TEST(Squish, ATI2ChannelsMatchDXT5AlphaDecoding) {
    Bytes blocks = randomBytes(16 * BLOCKS, 25);
    for (int b = 0; b < BLOCKS; b++) {
        const unsigned char *block = blocks.data() + 16 * b;
        Image image;
        image.loadFromMemory(mallocCopy(Bytes(block, block + 16)), 4, 4, FORMAT_ATI2, true, false);
        ASSERT_TRUE(image.decompress(true));
        for (int half = 0; half < 2; half++) {
            unsigned char dxt5[16] = {};
            std::copy(block + 8 * half, block + 8 * half + 8, dxt5);
            unsigned char rgba[64];
            squish::Decompress(rgba, dxt5, squish::kDxt5);
            // The second half is x in byte 0, the first half y in byte 1.
            int byte = half == 1 ? 0 : 1;
            for (int p = 0; p < 16; p++) {
                ASSERT_EQ(image.getPixels()[3 * p + byte], rgba[4 * p + 3]) << "block " << b << " half " << half;
            }
        }
    }
}
