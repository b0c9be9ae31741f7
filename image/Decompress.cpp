#include "image/Image.h"

#include "image/Bytes.h"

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

// The third channel of a two-channel normal, z = sqrt(1 - x^2 - y^2) mapped
// like x and y from 127.5 up, for every pair of bytes x, y.
struct NormalZTable {
    unsigned char z[256][256];

    NormalZTable() {
        for (int x = 0; x < 256; x++) {
            for (int y = 0; y < 256; y++) {
                float dx = float(x) - 127.5f, dy = float(y) - 127.5f;
                float z2 = 16256.25f - dx * dx - dy * dy;
                z[x][y] = uint8_t(int(std::sqrt(z2 > 0 ? z2 : 0.0f) + 127.5f));
            }
        }
    }
};

const NormalZTable &normalZ() {
    static const NormalZTable table;
    return table;
}

// Decodes one 4x4 block into dst (c bytes per pixel, rows of stride bytes),
// writing only the cols x rows pixels inside the level.
void decodeBlock(FORMAT format, const unsigned char *block, unsigned char *dst, size_t stride, int cols, int rows, int c,
                 int R, int B) {
    uint32_t pixels[16];
    if (format == FORMAT_ATI2) {
        unsigned x[8], y[8];
        channelPalette(block + 8, x);
        channelPalette(block, y);
        uint64_t xi = channelIndices(block + 8), yi = channelIndices(block);
        const NormalZTable &table = normalZ();
        for (int p = 0; p < 16; p++, xi >>= 3, yi >>= 3) {
            unsigned vx = x[xi & 7], vy = y[yi & 7];
            pixels[p] = vx << (8 * R) | vy << 8 | uint32_t(table.z[vx][vy]) << (8 * B);
        }
    } else {
        const unsigned char *colourBlock = format == FORMAT_DXT1 ? block : block + 8;
        uint32_t colours[4];
        colourPalette(colourBlock, format != FORMAT_DXT1, R, B, colours);
        uint32_t indices = readLE32(colourBlock + 4);
        for (int p = 0; p < 16; p++, indices >>= 2) pixels[p] = colours[indices & 3];
        if (format == FORMAT_DXT3) {
            for (int p = 0; p < 16; p++) pixels[p] |= uint32_t(((block[p / 2] >> (4 * (p & 1))) & 15) * 17) << 24;
        } else if (format == FORMAT_DXT5) {
            unsigned alpha[8];
            channelPalette(block, alpha);
            uint64_t ai = channelIndices(block);
            for (int p = 0; p < 16; p++, ai >>= 3) pixels[p] |= uint32_t(alpha[ai & 7]) << 24;
        }
    }
    for (int y = 0; y < rows; y++, dst += stride) {
        const uint32_t *row = pixels + 4 * y;
        if (c == 4) {
            memcpy(dst, row, 4 * size_t(cols));
        } else {
            // Little-endian words: the low three bytes are the pixel.
            for (int x = 0; x < cols; x++) memcpy(dst + 3 * x, row + x, 3);
        }
    }
}

void decodeLevel(FORMAT format, const unsigned char *src, unsigned char *dst, int w, int h, int c, int R, int B) {
    int blocksX = (w + 3) / 4, blocksY = (h + 3) / 4;
    size_t blockBytes = format == FORMAT_DXT1 ? 8 : 16;
    size_t rowBytes = size_t(w) * c;
    for (int by = 0; by < blocksY; by++) {
        int rows = h - 4 * by < 4 ? h - 4 * by : 4;
        for (int bx = 0; bx < blocksX; bx++, src += blockBytes) {
            int cols = w - 4 * bx < 4 ? w - 4 * bx : 4;
            decodeBlock(format, src, dst + size_t(4 * by) * rowBytes + size_t(4 * bx) * c, rowBytes, cols, rows, c, R, B);
        }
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
