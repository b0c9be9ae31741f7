#include "image/Image.h"

#include "image/Bytes.h"
#include "image/ImageSize.h"

#include "foundation/Array.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <emmintrin.h>

namespace {

int clampIndex(int64_t i, int size) { return i < 0 ? 0 : i >= size ? size - 1 : int(i); }

// Source position of output index i in 1/scale units: the first and last
// outputs land on the first and last source samples; a single output on 0.
int64_t sourcePosition(int i, int srcSize, int dstSize, int64_t scale) {
    if (dstSize <= 1) return 0;
    return int64_t(i) * (srcSize - 1) * scale / (dstSize - 1);
}

// The cubic through p1 (f = 0) and p2 (f = 128) with slopes p2 - p0 and
// p3 - p1, in 7-bit fixed point, is w0 p0 + w1 p1 + w2 p2 + w3 p3 with these
// weights, which sum to 2^21; the shift by 21 rounds towards minus infinity.
// For bytes the weighted sum stays within 1.5 * 255 * 2^21, and a second
// pass over the first one's results (-64 to 318) within 1.5 * 318 * 2^21,
// so 32 bits hold either pass exactly.
struct CubicWeights {
    int32_t w[4];

    explicit CubicWeights(int f) {
        int g = f - 128;
        w[0] = -f * g * g;
        w[1] = f * f * (g - 128) + 2097152;
        w[2] = f * (16384 - f * g);
        w[3] = f * f * g;
    }

    // The weights in pairs of 16-bit halves for _mm_madd_epi16: w = high *
    // 2^11 + low with low in 0..2047, so each half fits a signed 16-bit lane.
    __m128i high(int n) const { return pair(w[n] >> 11, w[n + 1] >> 11); }
    __m128i low(int n) const { return pair(w[n] & 2047, w[n + 1] & 2047); }

    int32_t apply(int32_t p0, int32_t p1, int32_t p2, int32_t p3) const {
        return (w[0] * p0 + w[1] * p1 + w[2] * p2 + w[3] * p3) >> 21;
    }

private:
    static __m128i pair(int32_t first, int32_t second) {
        return _mm_set1_epi32(int32_t(uint32_t(first) & 0xFFFF) | int32_t(uint32_t(second) << 16));
    }
};

// The weighted sums of the lane pairs (a, b) and (c, d) in 32 bits, from
// pairs of 16-bit values interleaved as _mm_unpack*_epi16 lays them out.
inline __m128i weightedSum(__m128i ab, __m128i cd, const __m128i halves[4]) {
    __m128i high = _mm_add_epi32(_mm_madd_epi16(ab, halves[0]), _mm_madd_epi16(cd, halves[1]));
    __m128i low = _mm_add_epi32(_mm_madd_epi16(ab, halves[2]), _mm_madd_epi16(cd, halves[3]));
    return _mm_srai_epi32(_mm_add_epi32(_mm_slli_epi32(high, 11), low), 21);
}

// Source rows interpolated across the output columns, kept while the next
// output rows still use them. The N rows one output row reads are
// consecutive (or repeat at the edges), so slot y % N never holds two of
// them at once.
template <typename T, int N>
class RowCache {
public:
    explicit RowCache(size_t values) {
        for (int n = 0; n < N; n++) {
            rows[n] = -1;
            slots[n].setCount(unsigned(values));
        }
    }

    // Source row y across, made by across(y, values) when not kept already.
    template <typename Across>
    const T *get(int y, Across across) {
        int slot = y % N;
        if (rows[slot] != y) {
            rows[slot] = y;
            across(y, slots[slot].getArray());
        }
        return slots[slot].getArray();
    }

private:
    int rows[N]; // the source row each slot holds, -1 for none
    Array<T> slots[N];
};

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

// The bilinear weights (256 - fy)(256 - fx) and so on factor into a pass
// across, h = (256 - fx) a + fx b (at most 65280, so 16 bits), and one down,
// (256 - fy) h0 + fy h1, with the same integer result. The rows across are
// kept with 32768 taken off, as signed 16-bit values for _mm_madd_epi16;
// the weights down sum to 256, so the pass down adds 256 * 32768 back.
const uint16_t LINEAR_BIAS = 0x8000;

template <int C>
void linearRow(const unsigned char *src, const LinearColumn *cols, int newW, uint16_t *out) {
    for (int j = 0; j < newW; j++) {
        const LinearColumn &col = cols[j];
        for (int k = 0; k < C; k++, out++) {
            *out = uint16_t((256 - col.fx) * src[col.c0 + k] + col.fx * src[col.c1 + k]) ^ LINEAR_BIAS;
        }
    }
}

// Four channels in SSE2; the 16-bit products wrap, but their sum fits.
template <>
void linearRow<4>(const unsigned char *src, const LinearColumn *cols, int newW, uint16_t *out) {
    const __m128i zero = _mm_setzero_si128(), bias = _mm_set1_epi16(short(LINEAR_BIAS));
    for (int j = 0; j < newW; j++, out += 4) {
        const LinearColumn &col = cols[j];
        __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(readLE32(src + col.c0))), zero);
        __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(readLE32(src + col.c1))), zero);
        __m128i h = _mm_add_epi16(_mm_mullo_epi16(a, _mm_set1_epi16(short(256 - col.fx))),
                                  _mm_mullo_epi16(b, _mm_set1_epi16(short(col.fx))));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_xor_si128(h, bias));
    }
}

// Two rows across into one output row, eight values at a time.
void linearColumn(const uint16_t *r0, const uint16_t *r1, int fy, unsigned char *dst, size_t n) {
    const __m128i weights = _mm_set1_epi32((256 - fy) | fy << 16), unbias = _mm_set1_epi32(256 * LINEAR_BIAS);
    size_t v = 0;
    for (; v + 8 <= n; v += 8) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r0 + v));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r1 + v));
        __m128i first = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a, b), weights), unbias);
        __m128i second = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(a, b), weights), unbias);
        __m128i words = _mm_packs_epi32(_mm_srli_epi32(first, 16), _mm_srli_epi32(second, 16));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(dst + v), _mm_packus_epi16(words, words));
    }
    for (; v < n; v++) {
        unsigned h0 = r0[v] ^ LINEAR_BIAS, h1 = r1[v] ^ LINEAR_BIAS;
        dst[v] = uint8_t(((256 - fy) * h0 + fy * h1) >> 16);
    }
}

template <int C>
void resizeBilinear(const Resampler &s, unsigned char *dst, int newW, int newH) {
    Array<LinearColumn> cols;
    cols.setCount(unsigned(newW));
    for (int j = 0; j < newW; j++) {
        int64_t q = sourcePosition(j, s.W, newW, 256);
        cols[j] = {size_t(clampIndex(q >> 8, s.W)) * C, size_t(clampIndex((q >> 8) + 1, s.W)) * C, int(q & 255)};
    }
    size_t rowValues = size_t(newW) * C;
    RowCache<uint16_t, 2> cache(rowValues);
    auto across = [&](int y, uint16_t *values) { linearRow<C>(s.row(y), cols.getArray(), newW, values); };
    for (int i = 0; i < newH; i++, dst += rowValues) {
        int64_t p = sourcePosition(i, s.H, newH, 256);
        // The last row interpolates towards the last source row at 255/256.
        if (newH > 1 && i == newH - 1) p--;
        const uint16_t *r0 = cache.get(clampIndex(p >> 8, s.H), across);
        const uint16_t *r1 = cache.get(clampIndex((p >> 8) + 1, s.H), across);
        linearColumn(r0, r1, int(p & 255), dst, rowValues);
    }
}

// Columns s - 1 to s + 2 of a bicubic sample (in bytes) and its weights.
struct CubicColumn {
    size_t cols[4];
    CubicWeights weights;
};

// One source row interpolated across the output columns, C channels.
template <int C>
void cubicRow(const unsigned char *src, const CubicColumn *cols, int newW, int16_t *out) {
    for (int j = 0; j < newW; j++) {
        const CubicColumn &col = cols[j];
        for (int k = 0; k < C; k++, out++) {
            const unsigned char *px = src + k;
            *out = int16_t(col.weights.apply(px[col.cols[0]], px[col.cols[1]], px[col.cols[2]], px[col.cols[3]]));
        }
    }
}

// Four channels: the four samples' channels in 16-bit lanes, in SSE2.
template <>
void cubicRow<4>(const unsigned char *src, const CubicColumn *cols, int newW, int16_t *out) {
    const __m128i zero = _mm_setzero_si128();
    for (int j = 0; j < newW; j++, out += 4) {
        const CubicColumn &col = cols[j];
        __m128i p[4];
        for (int n = 0; n < 4; n++) p[n] = _mm_cvtsi32_si128(int(readLE32(src + col.cols[n])));
        __m128i halves[4] = {col.weights.high(0), col.weights.high(2), col.weights.low(0), col.weights.low(2)};
        __m128i p01 = _mm_unpacklo_epi8(_mm_unpacklo_epi8(p[0], p[1]), zero);
        __m128i p23 = _mm_unpacklo_epi8(_mm_unpacklo_epi8(p[2], p[3]), zero);
        __m128i sum = weightedSum(p01, p23, halves);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_packs_epi32(sum, sum));
    }
}

// Four interpolated rows into one output row, eight values at a time.
void cubicColumn(const int16_t *const rows[4], const CubicWeights &weights, unsigned char *dst, size_t n) {
    __m128i halves[4] = {weights.high(0), weights.high(2), weights.low(0), weights.low(2)};
    size_t v = 0;
    for (; v + 8 <= n; v += 8) {
        __m128i r[4];
        for (int k = 0; k < 4; k++) r[k] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[k] + v));
        __m128i first = weightedSum(_mm_unpacklo_epi16(r[0], r[1]), _mm_unpacklo_epi16(r[2], r[3]), halves);
        __m128i second = weightedSum(_mm_unpackhi_epi16(r[0], r[1]), _mm_unpackhi_epi16(r[2], r[3]), halves);
        // Both packs saturate: to 16 bits (the sums are small), then to bytes.
        __m128i words = _mm_packs_epi32(first, second);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(dst + v), _mm_packus_epi16(words, words));
    }
    for (; v < n; v++) {
        int32_t result = weights.apply(rows[0][v], rows[1][v], rows[2][v], rows[3][v]);
        dst[v] = uint8_t(result < 0 ? 0 : result > 255 ? 255 : result);
    }
}

template <int C>
void resizeBicubic(const Resampler &s, unsigned char *dst, int newW, int newH) {
    Array<CubicColumn> cols;
    cols.setCount(unsigned(newW));
    for (int j = 0; j < newW; j++) {
        int64_t q = sourcePosition(j, s.W, newW, 128);
        for (int n = 0; n < 4; n++) cols[j].cols[n] = size_t(clampIndex((q >> 7) - 1 + n, s.W)) * C;
        cols[j].weights = CubicWeights(int(q & 127));
    }
    size_t rowValues = size_t(newW) * C;
    RowCache<int16_t, 4> cache(rowValues);
    auto across = [&](int y, int16_t *values) { cubicRow<C>(s.row(y), cols.getArray(), newW, values); };
    for (int i = 0; i < newH; i++, dst += rowValues) {
        int64_t p = sourcePosition(i, s.H, newH, 128);
        int64_t r = p >> 7;
        const int16_t *rows[4];
        for (int n = 0; n < 4; n++) rows[n] = cache.get(clampIndex(r - 1 + n, s.H), across);
        cubicColumn(rows, CubicWeights(int(p & 127)), dst, rowValues);
    }
}

// A resampler instantiated for the Resampler's channel count.
template <template <int> class Method>
void resizeChannels(const Resampler &s, unsigned char *dst, int newW, int newH) {
    switch (s.c) {
    case 1: Method<1>::run(s, dst, newW, newH); break;
    case 2: Method<2>::run(s, dst, newW, newH); break;
    case 3: Method<3>::run(s, dst, newW, newH); break;
    default: Method<4>::run(s, dst, newW, newH); break;
    }
}

template <int C>
struct Bilinear {
    static void run(const Resampler &s, unsigned char *dst, int newW, int newH) { resizeBilinear<C>(s, dst, newW, newH); }
};

template <int C>
struct Bicubic {
    static void run(const Resampler &s, unsigned char *dst, int newW, int newH) { resizeBicubic<C>(s, dst, newW, newH); }
};

} // namespace

bool Image::resize(int newWidth, int newHeight, int method) {
    if (!isPlainFormat(format) || !pixels) return false;
    if (method < RESIZE_NEAREST || method > RESIZE_BICUBIC || !isReadableSize(newWidth, newHeight)) return false;

    Resampler s = {pixels, width, height, getChannelCount(format)};
    unsigned char *block = static_cast<unsigned char *>(malloc(size_t(newWidth) * newHeight * s.c));
    switch (method) {
    case RESIZE_NEAREST: resizeNearest(s, block, newWidth, newHeight); break;
    case RESIZE_BILINEAR: resizeChannels<Bilinear>(s, block, newWidth, newHeight); break;
    default: resizeChannels<Bicubic>(s, block, newWidth, newHeight); break;
    }
    free();
    pixels = block;
    width = newWidth;
    height = newHeight;
    nMipMaps = 1;
    return true;
}
