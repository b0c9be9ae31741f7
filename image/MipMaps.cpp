#include "image/Image.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The 2x2 box filters. Destination pixel (x, y) averages source pixels
// (2x, 2y), (2x + xo, 2y), (2x, 2y + yo) and (2x + xo, 2y + yo), where a
// dimension of 1 samples its only row or column twice. The destination has
// the next level's size (w / 2, never below 1): an odd last column or row
// is left out rather than read past the end of its row.

// Integer channels (8- and 16-bit), rounding halves up.
template <typename T>
void filterInteger(const T *src, T *dst, int w, int h, int c) {
    int xo = w > 1 ? c : 0;
    size_t yo = h > 1 ? size_t(w) * c : 0;
    int dw = w > 1 ? w / 2 : 1, dh = h > 1 ? h / 2 : 1;
    for (int y = 0; y < dh; y++) {
        const T *r0 = src + size_t(2 * y) * w * c;
        const T *r1 = r0 + yo;
        if (xo == 0) {
            for (int i = 0; i < c; i++) dst[i] = T((r0[i] + r0[i] + r1[i] + r1[i] + 2) / 4);
            dst += c;
            continue;
        }
        // Whole pixels per step; the compiler keeps this loop branch-free.
        for (int x = 0; x < dw * c; x += c, r0 += 2 * c, r1 += 2 * c) {
            for (int i = 0; i < c; i++) dst[x + i] = T((unsigned(r0[i]) + r0[i + c] + r1[i] + r1[i + c] + 2) / 4);
        }
        dst += dw * c;
    }
}

// Four 8-bit RGBA pixels into one, four channels at a time in a 64-bit word:
// the even and odd bytes are summed in 16-bit lanes that cannot overflow.
void filterRGBA8(const unsigned char *src, unsigned char *dst, int w, int h) {
    const uint64_t lanes = 0x00FF00FF00FF00FFull;
    int dw = w / 2, dh = h / 2;
    for (int y = 0; y < dh; y++) {
        const unsigned char *r0 = src + size_t(2 * y) * w * 4;
        const unsigned char *r1 = r0 + size_t(w) * 4;
        for (int x = 0; x < dw; x++, r0 += 8, r1 += 8, dst += 4) {
            uint64_t a, b;
            memcpy(&a, r0, 8);
            memcpy(&b, r1, 8);
            // Each word holds the left pixel in its low half and the right one above it.
            uint64_t even = (a & lanes) + (b & lanes);
            uint64_t odd = ((a >> 8) & lanes) + ((b >> 8) & lanes);
            uint64_t e = (even & 0xFFFFFFFF) + (even >> 32) + 0x0002000200020002ull;
            uint64_t o = (odd & 0xFFFFFFFF) + (odd >> 32) + 0x0002000200020002ull;
            uint32_t out = uint32_t((e >> 2) & 0x00FF00FF) | uint32_t(((o >> 2) & 0x00FF00FF) << 8);
            memcpy(dst, &out, 4);
        }
    }
}

void filterFloat(const float *src, float *dst, int w, int h, int c) {
    int xo = w > 1 ? c : 0;
    size_t yo = h > 1 ? size_t(w) * c : 0;
    int dw = w > 1 ? w / 2 : 1, dh = h > 1 ? h / 2 : 1;
    for (int y = 0; y < dh; y++) {
        const float *r0 = src + size_t(2 * y) * w * c;
        for (int x = 0; x < dw; x++, r0 += 2 * c, dst += c) {
            for (int i = 0; i < c; i++) {
                float a = r0[i], b = r0[i + xo], cc = r0[i + yo], d = r0[i + yo + xo];
                dst[i] = ((b + cc) + d + a) * 0.25f;
            }
        }
    }
}

// Each 5:6:5 field separately, truncated.
void filterRGB565(const uint16_t *src, uint16_t *dst, int w, int h) {
    int xo = w > 1 ? 1 : 0;
    size_t yo = h > 1 ? size_t(w) : 0;
    int dw = w > 1 ? w / 2 : 1, dh = h > 1 ? h / 2 : 1;
    for (int y = 0; y < dh; y++) {
        const uint16_t *r0 = src + size_t(2 * y) * w;
        for (int x = 0; x < dw; x++, r0 += 2) {
            unsigned a = r0[0], b = r0[xo], c = r0[yo], d = r0[yo + xo];
            unsigned red = ((a >> 11) + (b >> 11) + (c >> 11) + (d >> 11)) / 4;
            unsigned green = (((a >> 5) & 63) + ((b >> 5) & 63) + ((c >> 5) & 63) + ((d >> 5) & 63)) / 4;
            unsigned blue = ((a & 31) + (b & 31) + (c & 31) + (d & 31)) / 4;
            *dst++ = uint16_t(red << 11 | green << 5 | blue);
        }
    }
}

bool hasFilter(FORMAT format) {
    return (format >= FORMAT_I8 && format <= FORMAT_RGBA16) || (format >= FORMAT_I32F && format <= FORMAT_RGBA32F) ||
           format == FORMAT_RGB565;
}

void filterLevel(FORMAT format, const unsigned char *src, unsigned char *dst, int w, int h) {
    int c = getChannelCount(format);
    if (format == FORMAT_RGBA8 && w > 1 && h > 1) {
        filterRGBA8(src, dst, w, h);
    } else if (format <= FORMAT_RGBA8) {
        filterInteger(src, dst, w, h, c);
    } else if (format <= FORMAT_RGBA16) {
        filterInteger(reinterpret_cast<const uint16_t *>(src), reinterpret_cast<uint16_t *>(dst), w, h, c);
    } else if (format == FORMAT_RGB565) {
        filterRGB565(reinterpret_cast<const uint16_t *>(src), reinterpret_cast<uint16_t *>(dst), w, h);
    } else {
        filterFloat(reinterpret_cast<const float *>(src), reinterpret_cast<float *>(dst), w, h, c);
    }
}

} // namespace

bool Image::createMipMaps() {
    if (!hasFilter(format) || !pixels) return false;

    int fullCount = getMipMapCountFromDimensions();
    if (nMipMaps < fullCount) {
        // Room for the whole chain. A block the Image does not own is copied
        // rather than grown under its owner.
        size_t size = getMipMappedSize(0, ALL_MIPMAPS);
        if (ownsPixels) {
            pixels = static_cast<unsigned char *>(realloc(pixels, size));
        } else {
            unsigned char *copy = static_cast<unsigned char *>(malloc(size));
            memcpy(copy, pixels, getMipMappedSize(0, 1));
            pixels = copy;
            ownsPixels = true;
        }
        nMipMaps = fullCount;
    }

    unsigned char *level = pixels;
    int bytes = getBytesPerPixel(format);
    for (int w = width, h = height; w > 1 || h > 1;) {
        unsigned char *next = level + size_t(w) * h * bytes;
        filterLevel(format, level, next, w, h);
        level = next;
        if (w > 1) w /= 2;
        if (h > 1) h /= 2;
    }
    return true;
}
