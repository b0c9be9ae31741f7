#include "image/Image.h"

#include "image/Bytes.h"

#include "foundation/Array.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <emmintrin.h>

float fastInvSqrt(float x) {
    int32_t i;
    memcpy(&i, &x, 4);
    i = 0x5F3759DF - (i >> 1);
    float y;
    memcpy(&y, &i, 4);
    return y * (1.5f - 0.5f * x * y * y);
}

namespace {

uint8_t clampByte(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// 1044480 = 255 * 4096: the unit vector in 12-bit fixed point, scaled to bytes.
const double UNIT = 1044480.0;

// The normal at column x from the Sobel slopes of the rows around it, as a
// word: byte R x, byte 1 y, byte 2 - R z, byte 3 the height when C is 4.
template <int C, int R>
inline uint32_t normalPixel(const unsigned char *up, const unsigned char *mid, const unsigned char *down, int x, int l,
                            int r) {
    int sx = 2 * (mid[l] - mid[r]) + (up[l] + down[l]) - (up[r] + down[r]);
    int sy = 2 * (up[x] - down[x]) + (up[l] + up[r]) - (down[l] + down[r]);
    int t = int(fastInvSqrt(float(sx * sx + sy * sy + 65536)) * UNIT);
    uint32_t nx = clampByte((t * sx + 0xFF000) >> 13), ny = clampByte((t * sy + 0xFF000) >> 13);
    uint32_t nz = clampByte((t + 0xFF0) >> 5);
    return nx << (8 * R) | ny << 8 | nz << (16 - 8 * R) | (C == 4 ? uint32_t(mid[x]) << 24 : 0);
}

// Eight heights from column x on as 16-bit lanes.
inline __m128i bytesAt(const unsigned char *row, int x) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(row + x)), _mm_setzero_si128());
}

// t of normalPixel for four (sx, sy) pairs interleaved in 16-bit lanes: the
// same float operations in the same order as fastInvSqrt, and the product
// with UNIT in double, where it is exact.
inline __m128i unitScale(__m128i slopes) {
    __m128 x = _mm_cvtepi32_ps(_mm_add_epi32(_mm_madd_epi16(slopes, slopes), _mm_set1_epi32(65536)));
    __m128i bits = _mm_sub_epi32(_mm_set1_epi32(0x5F3759DF), _mm_srai_epi32(_mm_castps_si128(x), 1));
    __m128 y = _mm_castsi128_ps(bits);
    __m128 step = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(_mm_set1_ps(0.5f), x), y), y);
    y = _mm_mul_ps(y, _mm_sub_ps(_mm_set1_ps(1.5f), step));
    const __m128d unit = _mm_set1_pd(UNIT);
    __m128i low = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtps_pd(y), unit));
    __m128i high = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(y, y)), unit));
    return _mm_unpacklo_epi64(low, high);
}

// Eight normals from column x on, all of whose neighbours are inside the
// row, as words like normalPixel's, in SSE2.
template <int C, int R>
inline void normalRun(const unsigned char *up, const unsigned char *mid, const unsigned char *down, int x,
                      uint32_t out[8]) {
    __m128i ul = bytesAt(up, x - 1), ux = bytesAt(up, x), ur = bytesAt(up, x + 1);
    __m128i ml = bytesAt(mid, x - 1), mr = bytesAt(mid, x + 1);
    __m128i dl = bytesAt(down, x - 1), dx = bytesAt(down, x), dr = bytesAt(down, x + 1);
    __m128i sx = _mm_sub_epi16(_mm_add_epi16(_mm_slli_epi16(_mm_sub_epi16(ml, mr), 1), _mm_add_epi16(ul, dl)),
                               _mm_add_epi16(ur, dr));
    __m128i sy = _mm_sub_epi16(_mm_add_epi16(_mm_slli_epi16(_mm_sub_epi16(ux, dx), 1), _mm_add_epi16(ul, ur)),
                               _mm_add_epi16(dl, dr));
    __m128i t = _mm_packs_epi32(unitScale(_mm_unpacklo_epi16(sx, sy)), unitScale(_mm_unpackhi_epi16(sx, sy)));
    // (t * s + 255 * 4096) >> 13 as madd of (s, 255) with (t, 4096).
    const __m128i offset = _mm_set1_epi16(255), scale = _mm_set1_epi16(4096);
    __m128i tl = _mm_unpacklo_epi16(t, scale), th = _mm_unpackhi_epi16(t, scale);
    auto component = [&](__m128i slope) {
        __m128i first = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(slope, offset), tl), 13);
        __m128i second = _mm_srai_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(slope, offset), th), 13);
        return _mm_packs_epi32(first, second);
    };
    __m128i nx = component(sx), ny = component(sy);
    __m128i nz = _mm_srai_epi16(_mm_add_epi16(t, _mm_set1_epi16(0xFF0)), 5);
    __m128i height = C == 4 ? bytesAt(mid, x) : _mm_setzero_si128();
    // Bytes, clamped as clampByte does, then interleaved into words.
    __m128i red = R == 0 ? nx : nz, blue = R == 0 ? nz : nx;
    __m128i redGreen = _mm_unpacklo_epi8(_mm_packus_epi16(red, red), _mm_packus_epi16(ny, ny));
    __m128i blueHeight = _mm_unpacklo_epi8(_mm_packus_epi16(blue, blue), _mm_packus_epi16(height, height));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi16(redGreen, blueHeight));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 4), _mm_unpackhi_epi16(redGreen, blueHeight));
}

// One level of heights into normals; the level tiles at its edges. Runs of
// eight columns go through SSE2, the edges and the rest one at a time.
template <int C, int R>
void normalLevel(const unsigned char *src, unsigned char *dst, int w, int h) {
    Array<uint32_t> words;
    words.setCount(unsigned(w));
    uint32_t *row = words.getArray();
    for (int y = 0; y < h; y++, dst += size_t(w) * C) {
        const unsigned char *up = src + size_t(y > 0 ? y - 1 : h - 1) * w;
        const unsigned char *mid = src + size_t(y) * w;
        const unsigned char *down = src + size_t(y < h - 1 ? y + 1 : 0) * w;
        row[0] = normalPixel<C, R>(up, mid, down, 0, w - 1, w > 1 ? 1 : 0);
        int x = 1;
        for (; x + 8 < w; x += 8) normalRun<C, R>(up, mid, down, x, row + x);
        for (; x < w; x++) row[x] = normalPixel<C, R>(up, mid, down, x, x - 1, x < w - 1 ? x + 1 : 0);
        wordsToPixels<C>(row, dst, w);
    }
}

void normalLevel(const unsigned char *src, unsigned char *dst, int w, int h, int c, bool rgbOrder) {
    if (c == 4) {
        rgbOrder ? normalLevel<4, 0>(src, dst, w, h) : normalLevel<4, 2>(src, dst, w, h);
    } else {
        rgbOrder ? normalLevel<3, 0>(src, dst, w, h) : normalLevel<3, 2>(src, dst, w, h);
    }
}

} // namespace

bool Image::toNormalMap(bool rgbOrder, bool keepHeight) {
    if (format != FORMAT_I8 || !pixels) return false;

    FORMAT result = keepHeight ? FORMAT_RGBA8 : FORMAT_RGB8;
    int levels = nMipMaps > 0 ? nMipMaps : 1;
    size_t size = getMipMappedSize(0, levels, result);
    unsigned char *block = static_cast<unsigned char *>(malloc(size));
    int c = getChannelCount(result);
    for (int l = 0; l < levels; l++) {
        normalLevel(pixels + getMipMappedSize(0, l), block + getMipMappedSize(0, l, result), getWidth(l), getHeight(l),
                    c, rgbOrder);
    }
    free();
    pixels = block;
    format = result;
    return true;
}
