#include "image/Image.h"

#include "image/Bytes.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The four colours of a colour block as 32-bit words, red in byte R, green in
// byte 1, blue in byte B and alpha 0 in byte 3.
inline void colourPalette(const unsigned char *block, bool fourColours, int R, int B, uint32_t palette[4]) {
    unsigned c0 = block[0] | block[1] << 8, c1 = block[2] | block[3] << 8;
    // No replication of the high bits: 5 bits become v << 3, 6 bits v << 2.
    unsigned r0 = (c0 >> 11) << 3, g0 = ((c0 >> 5) & 63) << 2, b0 = (c0 & 31) << 3;
    unsigned r1 = (c1 >> 11) << 3, g1 = ((c1 >> 5) & 63) << 2, b1 = (c1 & 31) << 3;
    unsigned shiftR = 8 * R, shiftB = 8 * B;
    auto pack = [=](unsigned r, unsigned g, unsigned b) { return r << shiftR | g << 8 | b << shiftB; };
    palette[0] = pack(r0, g0, b0);
    palette[1] = pack(r1, g1, b1);
    if (fourColours || c0 > c1) {
        palette[2] = pack((2 * r0 + r1 + 1) / 3, (2 * g0 + g1 + 1) / 3, (2 * b0 + b1 + 1) / 3);
        palette[3] = pack((r0 + 2 * r1 + 1) / 3, (g0 + 2 * g1 + 1) / 3, (b0 + 2 * b1 + 1) / 3);
    } else {
        palette[2] = pack((r0 + r1 + 1) / 2, (g0 + g1 + 1) / 2, (b0 + b1 + 1) / 2);
        palette[3] = 0;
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

// The sixteen pixels of one block as words laid out like the output pixels
// (byte R red or x, byte 1 green or y, byte B blue or z, byte 3 alpha).
template <FORMAT F>
void decodeBlock(const unsigned char *block, uint32_t pixels[16], int R, int B) {
    if (F == FORMAT_ATI2) {
        unsigned x[8], y[8];
        channelPalette(block + 8, x);
        channelPalette(block, y);
        uint64_t xi = channelIndices(block + 8), yi = channelIndices(block);
        const NormalZTable &table = normalZ();
        for (int p = 0; p < 16; p++, xi >>= 3, yi >>= 3) {
            unsigned vx = x[xi & 7], vy = y[yi & 7];
            pixels[p] = vx << (8 * R) | vy << 8 | uint32_t(table.z[vx][vy]) << (8 * B);
        }
        return;
    }
    const unsigned char *colourBlock = F == FORMAT_DXT1 ? block : block + 8;
    uint32_t colours[4];
    colourPalette(colourBlock, F != FORMAT_DXT1, R, B, colours);
    uint32_t indices = readLE32(colourBlock + 4);
    if (F == FORMAT_DXT3) {
        uint64_t alpha = readLE32(block) | uint64_t(readLE32(block + 4)) << 32;
        for (int p = 0; p < 16; p++, indices >>= 2, alpha >>= 4) {
            pixels[p] = colours[indices & 3] | uint32_t((alpha & 15) * 17) << 24;
        }
    } else if (F == FORMAT_DXT5) {
        unsigned alpha[8];
        channelPalette(block, alpha);
        uint64_t ai = channelIndices(block);
        for (int p = 0; p < 16; p++, indices >>= 2, ai >>= 3) pixels[p] = colours[indices & 3] | alpha[ai & 7] << 24;
    } else {
        for (int p = 0; p < 16; p++, indices >>= 2) pixels[p] = colours[indices & 3];
    }
}

// Writes cols pixels of one block row; C bytes per output pixel. The words
// are read one at a time, as they were stored, so that each load is served
// from the store in front of it.
template <int C>
void writeRow(const uint32_t *row, unsigned char *dst, int cols) {
    if (C == 4) {
        for (int x = 0; x < cols; x++) memcpy(dst + 4 * x, row + x, 4);
    } else if (cols == 4) {
        // Byte 3 of each word is 0, so four words pack into twelve bytes.
        uint32_t r0 = row[0], r1 = row[1], r2 = row[2], r3 = row[3];
        uint64_t first = uint64_t(r0) | uint64_t(r1) << 24 | uint64_t(r2) << 48;
        uint32_t last = r2 >> 16 | r3 << 8;
        memcpy(dst, &first, 8);
        memcpy(dst + 8, &last, 4);
    } else {
        for (int x = 0; x < cols; x++) memcpy(dst + 3 * x, row + x, 3);
    }
}

// Blocks are visited in rows; only the pixels inside the level are written
// (a level smaller than 4 in a dimension uses the top-left part of a block).
template <FORMAT F, int C>
void decodeLevel(const unsigned char *src, unsigned char *dst, int w, int h, int R, int B) {
    const size_t blockBytes = F == FORMAT_DXT1 ? 8 : 16;
    int blocksX = (w + 3) / 4, blocksY = (h + 3) / 4;
    size_t stride = size_t(w) * C;
    uint32_t pixels[16];
    for (int by = 0; by < blocksY; by++) {
        int rows = h - 4 * by < 4 ? h - 4 * by : 4;
        unsigned char *blockRow = dst + size_t(4 * by) * stride;
        for (int bx = 0; bx < blocksX; bx++, src += blockBytes) {
            int cols = w - 4 * bx < 4 ? w - 4 * bx : 4;
            decodeBlock<F>(src, pixels, R, B);
            unsigned char *d = blockRow + size_t(4 * bx) * C;
            for (int y = 0; y < rows; y++, d += stride) writeRow<C>(pixels + 4 * y, d, cols);
        }
    }
}

void decodeLevel(FORMAT format, const unsigned char *src, unsigned char *dst, int w, int h, int R, int B) {
    switch (format) {
    case FORMAT_DXT1: decodeLevel<FORMAT_DXT1, 3>(src, dst, w, h, R, B); break;
    case FORMAT_DXT3: decodeLevel<FORMAT_DXT3, 4>(src, dst, w, h, R, B); break;
    case FORMAT_DXT5: decodeLevel<FORMAT_DXT5, 4>(src, dst, w, h, R, B); break;
    default: decodeLevel<FORMAT_ATI2, 3>(src, dst, w, h, R, B); break;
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
    size_t size = getMipMappedSize(0, nMipMaps, result);
    unsigned char *block = static_cast<unsigned char *>(malloc(size ? size : 1));
    for (int l = 0; l < nMipMaps; l++) {
        decodeLevel(format, getPixels(l), block + getMipMappedSize(0, l, result), getWidth(l), getHeight(l), R, B);
    }
    free();
    format = result;
    pixels = block;
    return true;
}
