#include "ScalarImageOps.h"

#include "image/Bytes.h"
#include "image/Image.h"

#include "foundation/Array.h"

#include <cmath>
#include <cstdint>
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

void decodeFormat(FORMAT format, const unsigned char *src, unsigned char *dst, int w, int h, int R, int B) {
    switch (format) {
    case FORMAT_DXT1: decodeLevel<FORMAT_DXT1, 3>(src, dst, w, h, R, B); break;
    case FORMAT_DXT3: decodeLevel<FORMAT_DXT3, 4>(src, dst, w, h, R, B); break;
    case FORMAT_DXT5: decodeLevel<FORMAT_DXT5, 4>(src, dst, w, h, R, B); break;
    default: decodeLevel<FORMAT_ATI2, 3>(src, dst, w, h, R, B); break;
    }
}

int clampIndex(int64_t i, int size) { return i < 0 ? 0 : i >= size ? size - 1 : int(i); }

// Source position of output index i in 1/scale units: the first and last
// outputs land on the first and last source samples; a single output on 0.
int64_t sourcePosition(int i, int srcSize, int dstSize, int64_t scale) {
    if (dstSize <= 1) return 0;
    return int64_t(i) * (srcSize - 1) * scale / (dstSize - 1);
}

// The cubic through p1 (f = 0) and p2 (f = 128) with slopes p2 - p0 and
// p3 - p1, in 7-bit fixed point; the shift rounds towards minus infinity.
int64_t cubic(int64_t p0, int64_t p1, int64_t p2, int64_t p3, int64_t f) {
    int64_t s1 = (p0 - p1) * 128 + (f - 128) * (p3 - p0 - p2 + p1);
    int64_t s2 = s1 * f + (p2 - p0) * 16384;
    int64_t s3 = s2 * f + p1 * 2097152;
    return s3 >> 21;
}

struct Resampler {
    const unsigned char *src;
    int W, H, c;

    const unsigned char *row(int y) const { return src + size_t(y) * W * c; }
};

void resizeNearest(const Resampler &s, unsigned char *dst, int newW, int newH) {
    Array<size_t> cols;
    cols.setCount(unsigned(newW));
    for (int j = 0; j < newW; j++) cols[j] = size_t(sourcePosition(j, s.W, newW, 1)) * s.c;
    for (int i = 0; i < newH; i++) {
        const unsigned char *row = s.row(int(sourcePosition(i, s.H, newH, 1)));
        for (int j = 0; j < newW; j++, dst += s.c) memcpy(dst, row + cols[j], s.c);
    }
}

// Columns of the two bilinear samples (in bytes) and the fraction towards the second.
struct LinearColumn {
    size_t c0, c1;
    int fx;
};

void resizeBilinear(const Resampler &s, unsigned char *dst, int newW, int newH) {
    Array<LinearColumn> cols;
    cols.setCount(unsigned(newW));
    for (int j = 0; j < newW; j++) {
        int64_t q = sourcePosition(j, s.W, newW, 256);
        cols[j] = {size_t(clampIndex(q >> 8, s.W)) * s.c, size_t(clampIndex((q >> 8) + 1, s.W)) * s.c, int(q & 255)};
    }
    for (int i = 0; i < newH; i++) {
        int64_t p = sourcePosition(i, s.H, newH, 256);
        // The last row interpolates towards the last source row at 255/256.
        if (newH > 1 && i == newH - 1) p--;
        const unsigned char *r0 = s.row(clampIndex(p >> 8, s.H)), *r1 = s.row(clampIndex((p >> 8) + 1, s.H));
        int fy = int(p & 255);
        for (int j = 0; j < newW; j++, dst += s.c) {
            const LinearColumn &col = cols[j];
            // At most 255 * 65536: fits in 32 bits.
            unsigned wa = unsigned((256 - fy) * (256 - col.fx)), wb = unsigned((256 - fy) * col.fx);
            unsigned wc = unsigned(fy * (256 - col.fx)), wd = unsigned(fy * col.fx);
            for (int k = 0; k < s.c; k++) {
                unsigned v = r0[col.c0 + k] * wa + r0[col.c1 + k] * wb + r1[col.c0 + k] * wc + r1[col.c1 + k] * wd;
                dst[k] = uint8_t(v >> 16);
            }
        }
    }
}

// Columns s - 1 to s + 2 of a bicubic sample (in bytes) and its fraction.
struct CubicColumn {
    size_t cols[4];
    int64_t fx;
};

// Source rows interpolated across the output columns, kept while the next
// output rows still use them. Rows r - 1 to r + 2 are consecutive (or
// repeat at the edges), so slot y & 3 never holds two of them at once.
struct CubicRows {
    int row[4] = {-1, -1, -1, -1};
    Array<int32_t> values[4];
};

void resizeBicubic(const Resampler &s, unsigned char *dst, int newW, int newH) {
    Array<CubicColumn> cols;
    cols.setCount(unsigned(newW));
    for (int j = 0; j < newW; j++) {
        int64_t q = sourcePosition(j, s.W, newW, 128);
        for (int n = 0; n < 4; n++) cols[j].cols[n] = size_t(clampIndex((q >> 7) - 1 + n, s.W)) * s.c;
        cols[j].fx = q & 127;
    }
    size_t rowValues = size_t(newW) * s.c;
    CubicRows cache;
    for (Array<int32_t> &values : cache.values) values.setCount(unsigned(rowValues));
    for (int i = 0; i < newH; i++) {
        int64_t p = sourcePosition(i, s.H, newH, 128);
        int64_t r = p >> 7, fy = p & 127;
        const int32_t *rows[4];
        for (int n = 0; n < 4; n++) {
            int y = clampIndex(r - 1 + n, s.H);
            Array<int32_t> &values = cache.values[y & 3];
            if (cache.row[y & 3] != y) {
                cache.row[y & 3] = y;
                const unsigned char *src = s.row(y);
                int32_t *v = values.getArray();
                for (int j = 0; j < newW; j++) {
                    const CubicColumn &col = cols[j];
                    for (int k = 0; k < s.c; k++, v++) {
                        const unsigned char *px = src + k;
                        *v = int32_t(cubic(px[col.cols[0]], px[col.cols[1]], px[col.cols[2]], px[col.cols[3]], col.fx));
                    }
                }
            }
            rows[n] = values.getArray();
        }
        for (size_t v = 0; v < rowValues; v++, dst++) {
            int64_t result = cubic(rows[0][v], rows[1][v], rows[2][v], rows[3][v], fy);
            *dst = uint8_t(result < 0 ? 0 : result > 255 ? 255 : result);
        }
    }
}

uint8_t clampByte(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// One level of heights into normals; the level tiles at its edges.
void normalLevelRB(const unsigned char *src, unsigned char *dst, int w, int h, int c, int R, int B) {
    for (int y = 0; y < h; y++) {
        const unsigned char *up = src + size_t(y > 0 ? y - 1 : h - 1) * w;
        const unsigned char *mid = src + size_t(y) * w;
        const unsigned char *down = src + size_t(y < h - 1 ? y + 1 : 0) * w;
        for (int x = 0; x < w; x++, dst += c) {
            int l = x > 0 ? x - 1 : w - 1, r = x < w - 1 ? x + 1 : 0;
            int sx = 2 * (mid[l] - mid[r]) + (up[l] + down[l]) - (up[r] + down[r]);
            int sy = 2 * (up[x] - down[x]) + (up[l] + up[r]) - (down[l] + down[r]);
            float len2 = float(sx * sx + sy * sy + 65536);
            // 1044480 = 255 * 4096: the unit vector in 12-bit fixed point, scaled to bytes.
            int t = int(fastInvSqrt(len2) * 1044480.0);
            dst[R] = clampByte((t * sx + 0xFF000) >> 13);
            dst[1] = clampByte((t * sy + 0xFF000) >> 13);
            dst[B] = clampByte((t + 0xFF0) >> 5);
            if (c == 4) dst[3] = mid[x];
        }
    }
}

} // namespace

namespace scalar {

void decodeLevel(FORMAT format, const unsigned char *src, unsigned char *dst, int w, int h, bool rgbOrder) {
    int R = rgbOrder ? 0 : 2;
    decodeFormat(format, src, dst, w, h, R, 2 - R);
}

void resize(const unsigned char *src, int w, int h, int c, unsigned char *dst, int newW, int newH, int method) {
    Resampler s = {src, w, h, c};
    switch (method) {
    case RESIZE_NEAREST: resizeNearest(s, dst, newW, newH); break;
    case RESIZE_BILINEAR: resizeBilinear(s, dst, newW, newH); break;
    default: resizeBicubic(s, dst, newW, newH); break;
    }
}

void normalLevel(const unsigned char *src, unsigned char *dst, int w, int h, int c, bool rgbOrder) {
    int R = rgbOrder ? 0 : 2;
    normalLevelRB(src, dst, w, h, c, R, 2 - R);
}

} // namespace scalar
