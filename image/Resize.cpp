#include "image/Image.h"

#include "image/ImageSize.h"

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

    int at(int x, int y, int k) const { return src[(size_t(y) * W + x) * c + k]; }
};

void resizeNearest(const Resampler &s, unsigned char *dst, int newW, int newH) {
    for (int i = 0; i < newH; i++) {
        int r = int(sourcePosition(i, s.H, newH, 1));
        for (int j = 0; j < newW; j++, dst += s.c) {
            int col = int(sourcePosition(j, s.W, newW, 1));
            memcpy(dst, s.src + (size_t(r) * s.W + col) * s.c, s.c);
        }
    }
}

void resizeBilinear(const Resampler &s, unsigned char *dst, int newW, int newH) {
    for (int i = 0; i < newH; i++) {
        int64_t p = sourcePosition(i, s.H, newH, 256);
        // The last row interpolates towards the last source row at 255/256.
        if (newH > 1 && i == newH - 1) p--;
        int r0 = clampIndex(p >> 8, s.H), r1 = clampIndex((p >> 8) + 1, s.H);
        int64_t fy = p & 255;
        for (int j = 0; j < newW; j++, dst += s.c) {
            int64_t q = sourcePosition(j, s.W, newW, 256);
            int c0 = clampIndex(q >> 8, s.W), c1 = clampIndex((q >> 8) + 1, s.W);
            int64_t fx = q & 255;
            for (int k = 0; k < s.c; k++) {
                int64_t v = s.at(c0, r0, k) * (256 - fy) * (256 - fx) + s.at(c1, r0, k) * (256 - fy) * fx +
                            s.at(c0, r1, k) * fy * (256 - fx) + s.at(c1, r1, k) * fy * fx;
                dst[k] = uint8_t(v >> 16);
            }
        }
    }
}

void resizeBicubic(const Resampler &s, unsigned char *dst, int newW, int newH) {
    for (int i = 0; i < newH; i++) {
        int64_t p = sourcePosition(i, s.H, newH, 128);
        int64_t r = p >> 7, fy = p & 127;
        int rows[4];
        for (int n = 0; n < 4; n++) rows[n] = clampIndex(r - 1 + n, s.H);
        for (int j = 0; j < newW; j++, dst += s.c) {
            int64_t q = sourcePosition(j, s.W, newW, 128);
            int64_t col = q >> 7, fx = q & 127;
            int cols[4];
            for (int n = 0; n < 4; n++) cols[n] = clampIndex(col - 1 + n, s.W);
            for (int k = 0; k < s.c; k++) {
                int64_t v[4];
                for (int n = 0; n < 4; n++) {
                    int y = rows[n];
                    v[n] = cubic(s.at(cols[0], y, k), s.at(cols[1], y, k), s.at(cols[2], y, k), s.at(cols[3], y, k), fx);
                }
                int64_t result = cubic(v[0], v[1], v[2], v[3], fy);
                dst[k] = uint8_t(result < 0 ? 0 : result > 255 ? 255 : result);
            }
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
