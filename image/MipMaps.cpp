#include "image/Image.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
        for (int x = 0; x < dw * c; x += c, r0 += 2 * c, r1 += 2 * c) {
            for (int i = 0; i < c; i++) dst[x + i] = T((unsigned(r0[i]) + r0[i + c] + r1[i] + r1[i + c] + 2) / 4);
        }
        dst += dw * c;
    }
}

#ifdef __SSE2__
// RGBA8 with both sides above 1, four output pixels per step in 16-bit lanes
// (the sum of four bytes cannot overflow them); the odd tail goes through
// the plain filter's arithmetic.
void filterRGBA8(const unsigned char *src, unsigned char *dst, int w, int h) {
    const __m128i zero = _mm_setzero_si128(), two = _mm_set1_epi16(2);
    int dw = w / 2, dh = h / 2;
    for (int y = 0; y < dh; y++) {
        const unsigned char *r0 = src + size_t(2 * y) * w * 4;
        const unsigned char *r1 = r0 + size_t(w) * 4;
        int x = 0;
        for (; x + 4 <= dw; x += 4, r0 += 32, r1 += 32, dst += 16) {
            __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r0));
            __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r0 + 16));
            __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r1));
            __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r1 + 16));
            // Vertical sums of source pixels 0 and 1, 2 and 3, 4 and 5, 6 and 7.
            __m128i s01 = _mm_add_epi16(_mm_unpacklo_epi8(a0, zero), _mm_unpacklo_epi8(b0, zero));
            __m128i s23 = _mm_add_epi16(_mm_unpackhi_epi8(a0, zero), _mm_unpackhi_epi8(b0, zero));
            __m128i s45 = _mm_add_epi16(_mm_unpacklo_epi8(a1, zero), _mm_unpacklo_epi8(b1, zero));
            __m128i s67 = _mm_add_epi16(_mm_unpackhi_epi8(a1, zero), _mm_unpackhi_epi8(b1, zero));
            // Each vector holds two pixels; add its halves for one output pixel.
            __m128i p01 = _mm_unpacklo_epi64(s01, s23), p23 = _mm_unpackhi_epi64(s01, s23);
            __m128i p45 = _mm_unpacklo_epi64(s45, s67), p67 = _mm_unpackhi_epi64(s45, s67);
            __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p01, p23), two), 2);
            __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p45, p67), two), 2);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), _mm_packus_epi16(lo, hi));
        }
        for (; x < dw; x++, r0 += 8, r1 += 8, dst += 4) {
            for (int i = 0; i < 4; i++) dst[i] = uint8_t((r0[i] + r0[i + 4] + r1[i] + r1[i + 4] + 2) / 4);
        }
    }
}
#endif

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
#ifdef __SSE2__
    if (format == FORMAT_RGBA8 && w > 1 && h > 1) {
        filterRGBA8(src, dst, w, h);
        return;
    }
#endif
    if (format <= FORMAT_RGBA8) {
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
