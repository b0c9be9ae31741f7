#include "image/Image.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The four colours of a colour block as 32-bit words, red in byte R, green in
// byte 1, blue in byte B and alpha 0 in byte 3.
void colourPalette(const unsigned char *block, bool fourColours, int R, int B, uint32_t palette[4]) {
    unsigned c0 = block[0] | block[1] << 8, c1 = block[2] | block[3] << 8;
    int col[4][3];
    // No replication of the high bits: 5 bits become v << 3, 6 bits v << 2.
    col[0][0] = (c0 >> 11) << 3, col[0][1] = ((c0 >> 5) & 63) << 2, col[0][2] = (c0 & 31) << 3;
    col[1][0] = (c1 >> 11) << 3, col[1][1] = ((c1 >> 5) & 63) << 2, col[1][2] = (c1 & 31) << 3;
    if (fourColours || c0 > c1) {
        for (int i = 0; i < 3; i++) {
            col[2][i] = (2 * col[0][i] + col[1][i] + 1) / 3;
            col[3][i] = (col[0][i] + 2 * col[1][i] + 1) / 3;
        }
    } else {
        for (int i = 0; i < 3; i++) {
            col[2][i] = (col[0][i] + col[1][i] + 1) / 2;
            col[3][i] = 0;
        }
    }
    for (int k = 0; k < 4; k++) {
        palette[k] = uint32_t(col[k][0]) << (8 * R) | uint32_t(col[k][1]) << 8 | uint32_t(col[k][2]) << (8 * B);
    }
}

// The eight values of an interpolated channel block.
void channelPalette(const unsigned char *block, unsigned values[8]) {
    unsigned a0 = block[0], a1 = block[1];
    values[0] = a0;
    values[1] = a1;
    if (a0 > a1) {
        for (unsigned k = 2; k < 8; k++) values[k] = ((8 - k) * a0 + (k - 1) * a1) / 7;
    } else {
        for (unsigned k = 2; k < 6; k++) values[k] = ((6 - k) * a0 + (k - 1) * a1) / 5;
        values[6] = 0;
        values[7] = 255;
    }
}

// The 48-bit index field of an interpolated channel block.
uint64_t channelIndices(const unsigned char *block) {
    uint64_t bits = 0;
    for (int i = 7; i >= 2; i--) bits = bits << 8 | block[i];
    return bits;
}

// Decodes one 4x4 block into a 16-pixel tile of c bytes per pixel.
void decodeBlock(FORMAT format, const unsigned char *block, unsigned char *tile, int c, int R, int B) {
    uint32_t colours[4];
    if (format == FORMAT_ATI2) {
        unsigned x[8], y[8];
        channelPalette(block + 8, x);
        channelPalette(block, y);
        uint64_t xi = channelIndices(block + 8), yi = channelIndices(block);
        for (int p = 0; p < 16; p++, xi >>= 3, yi >>= 3) {
            tile[p * c + R] = uint8_t(x[xi & 7]);
            tile[p * c + 1] = uint8_t(y[yi & 7]);
        }
        return;
    }
    const unsigned char *colourBlock = format == FORMAT_DXT1 ? block : block + 8;
    colourPalette(colourBlock, format != FORMAT_DXT1, R, B, colours);
    for (int row = 0; row < 4; row++) {
        unsigned indices = colourBlock[4 + row];
        for (int x = 0; x < 4; x++, indices >>= 2) {
            uint32_t v = colours[indices & 3];
            memcpy(tile + (4 * row + x) * c, &v, c);
        }
    }
    if (format == FORMAT_DXT3) {
        for (int p = 0; p < 16; p++) tile[p * 4 + 3] = uint8_t(((block[p / 2] >> (4 * (p & 1))) & 15) * 17);
    } else if (format == FORMAT_DXT5) {
        unsigned alpha[8];
        channelPalette(block, alpha);
        uint64_t indices = channelIndices(block);
        for (int p = 0; p < 16; p++, indices >>= 3) tile[p * 4 + 3] = uint8_t(alpha[indices & 7]);
    }
}

// The third channel of a two-channel normal: z = sqrt(1 - x^2 - y^2) mapped
// like x and y, from 127.5 up.
unsigned char normalZ(unsigned x, unsigned y) {
    float dx = float(x) - 127.5f, dy = float(y) - 127.5f;
    float z2 = 16256.25f - dx * dx - dy * dy;
    return uint8_t(int(std::sqrt(z2 > 0 ? z2 : 0.0f) + 127.5f));
}

void decodeLevel(FORMAT format, const unsigned char *src, unsigned char *dst, int w, int h, int c, int R, int B) {
    int blocksX = (w + 3) / 4, blocksY = (h + 3) / 4;
    size_t blockBytes = format == FORMAT_DXT1 ? 8 : 16;
    size_t rowBytes = size_t(w) * c;
    unsigned char tile[16 * 4];
    for (int by = 0; by < blocksY; by++) {
        int rows = h - 4 * by < 4 ? h - 4 * by : 4;
        for (int bx = 0; bx < blocksX; bx++, src += blockBytes) {
            decodeBlock(format, src, tile, c, R, B);
            // Only the part of the block inside the level is written.
            int cols = w - 4 * bx < 4 ? w - 4 * bx : 4;
            unsigned char *d = dst + size_t(4 * by) * rowBytes + size_t(4 * bx) * c;
            for (int y = 0; y < rows; y++, d += rowBytes) memcpy(d, tile + 4 * y * c, size_t(cols) * c);
        }
    }
    if (format == FORMAT_ATI2) {
        for (size_t p = 0, n = size_t(w) * h; p < n; p++, dst += c) dst[B] = normalZ(dst[R], dst[1]);
    }
}

} // namespace

bool Image::decompress(bool rgbOrder) {
    FORMAT result;
    switch (format) {
    case FORMAT_DXT1:
    case FORMAT_ATI2: result = FORMAT_RGB8; break;
    case FORMAT_DXT3:
    case FORMAT_DXT5: result = FORMAT_RGBA8; break;
    default: return true;
    }
    if (!pixels) return false;

    int R = rgbOrder ? 0 : 2, B = 2 - R;
    int c = getChannelCount(result);
    size_t size = getMipMappedSize(0, nMipMaps, result);
    unsigned char *block = static_cast<unsigned char *>(malloc(size ? size : 1));
    for (int l = 0; l < nMipMaps; l++) {
        decodeLevel(format, getPixels(l), block + getMipMappedSize(0, l, result), getWidth(l), getHeight(l), c, R, B);
    }
    free();
    format = result;
    pixels = block;
    return true;
}
