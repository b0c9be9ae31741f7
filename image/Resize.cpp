#include "image/Image.h"

#include "image/ImageSize.h"

#include "foundation/Array.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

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

} // namespace

bool Image::resize(int newWidth, int newHeight, int method) {
    if (!isPlainFormat(format) || !pixels) return false;
    if (method < RESIZE_NEAREST || method > RESIZE_BICUBIC || !isReadableSize(newWidth, newHeight)) return false;

    Resampler s = {pixels, width, height, getChannelCount(format)};
    unsigned char *block = static_cast<unsigned char *>(malloc(size_t(newWidth) * newHeight * s.c));
    switch (method) {
    case RESIZE_NEAREST: resizeNearest(s, block, newWidth, newHeight); break;
    case RESIZE_BILINEAR: resizeBilinear(s, block, newWidth, newHeight); break;
    default: resizeBicubic(s, block, newWidth, newHeight); break;
    }
    free();
    pixels = block;
    width = newWidth;
    height = newHeight;
    nMipMaps = 1;
    return true;
}
