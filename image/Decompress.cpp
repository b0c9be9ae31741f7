#include "image/Image.h"

#include "image/Bytes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <emmintrin.h>
#include <tmmintrin.h>

namespace {

// Byte of red (or x) in an output pixel; blue (or z) is at 2 - R. Every
// decoder is instantiated for both orders so that the shifts are constants.
template <int R>
constexpr int redShift = 8 * R;
template <int R>
constexpr int blueShift = 8 * (2 - R);

// The four colours of a colour block as 32-bit words, red in byte R, green in
// byte 1, blue in byte 2 - R and alpha 0 in byte 3, computed in SSE2 with the
// two endpoints' channels in 16-bit lanes already in output order.
template <int R>
inline void colourPalette(const unsigned char *block, bool fourColours, uint32_t palette[4]) {
    // Lanes 0-3 hold c0, lanes 4-7 c1.
    __m128i c = _mm_cvtsi32_si128(int(readLE32(block)));
    c = _mm_unpacklo_epi64(_mm_shufflelo_epi16(c, 0x00), _mm_shufflelo_epi16(c, 0x55));
    // No replication of the high bits: 5 bits become v << 3, 6 bits v << 2,
    // each as (c & field) * m >> 8 within 16 bits.
    const int redMask = short(0xF800), greenMask = 0x07E0, blueMask = 0x001F;
    const __m128i masks = R == 0 ? _mm_setr_epi16(redMask, greenMask, blueMask, 0, redMask, greenMask, blueMask, 0)
                                 : _mm_setr_epi16(blueMask, greenMask, redMask, 0, blueMask, greenMask, redMask, 0);
    const __m128i scales = R == 0 ? _mm_setr_epi16(1, 32, 2048, 0, 1, 32, 2048, 0)
                                  : _mm_setr_epi16(2048, 32, 1, 0, 2048, 32, 1, 0);
    __m128i ends = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(c, masks), scales), 8);
    // The endpoints swapped: (2 * c0 + c1 + 1) / 3 and (c0 + 2 * c1 + 1) / 3
    // side by side; (x * 21846) >> 16 is x / 3 up to 3 * 255 + 1.
    __m128i swapped = _mm_shuffle_epi32(ends, 0x4E);
    __m128i sums = _mm_add_epi16(_mm_add_epi16(ends, ends), _mm_add_epi16(swapped, _mm_set1_epi16(1)));
    __m128i thirds = _mm_mulhi_epu16(sums, _mm_set1_epi16(21846));
    // Three colours: (c0 + c1 + 1) / 2, then black. Both ways are computed and
    // one kept by a mask: which one a block takes is random in noisy data, and
    // a branch on it would mispredict half the time.
    __m128i halves = _mm_and_si128(_mm_avg_epu16(ends, swapped), _mm_setr_epi32(-1, -1, 0, 0));
    unsigned c0 = block[0] | block[1] << 8, c1 = block[2] | block[3] << 8;
    __m128i four = _mm_set1_epi32(-int(fourColours || c0 > c1));
    __m128i middle = _mm_or_si128(_mm_and_si128(four, thirds), _mm_andnot_si128(four, halves));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(palette), _mm_packus_epi16(ends, middle));
}

// The eight values of an interpolated channel block, both palettes computed
// side by side in SSE2 and one kept by a mask, as in colourPalette.
// In 16 bits, (x * 9363) >> 16 is x / 7 up to 7 * 255 and (x * 13108) >> 16
// is x / 5 up to 5 * 255.
inline void channelPalette(const unsigned char *block, uint16_t values[8]) {
    __m128i a0 = _mm_set1_epi16(block[0]), a1 = _mm_set1_epi16(block[1]);
    __m128i sevenths = _mm_add_epi16(_mm_mullo_epi16(a0, _mm_setr_epi16(7, 0, 6, 5, 4, 3, 2, 1)),
                                     _mm_mullo_epi16(a1, _mm_setr_epi16(0, 7, 1, 2, 3, 4, 5, 6)));
    __m128i fifths = _mm_add_epi16(_mm_mullo_epi16(a0, _mm_setr_epi16(5, 0, 4, 3, 2, 1, 0, 0)),
                                   _mm_mullo_epi16(a1, _mm_setr_epi16(0, 5, 1, 2, 3, 4, 0, 0)));
    sevenths = _mm_mulhi_epu16(sevenths, _mm_set1_epi16(9363));
    fifths = _mm_or_si128(_mm_mulhi_epu16(fifths, _mm_set1_epi16(13108)), _mm_setr_epi16(0, 0, 0, 0, 0, 0, 0, 255));
    __m128i seven = _mm_cmpgt_epi16(a0, a1);
    __m128i chosen = _mm_or_si128(_mm_and_si128(seven, sevenths), _mm_andnot_si128(seven, fifths));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(values), chosen);
}

// The 48-bit index field of an interpolated channel block.
inline uint64_t channelIndices(const unsigned char *block) {
    uint64_t bits = 0;
    for (int i = 7; i >= 2; i--) bits = bits << 8 | block[i];
    return bits;
}

// The third channel of four two-channel normals in 32-bit lanes, z =
// sqrt(1 - x^2 - y^2) mapped like x and y from 127.5 up. The float operations
// are those of one pixel at a time, in the same order, so the bytes do not
// depend on how many pixels go at once.
inline __m128i normalZ(__m128i ix, __m128i iy) {
    const __m128 half = _mm_set1_ps(127.5f);
    __m128 dx = _mm_sub_ps(_mm_cvtepi32_ps(ix), half), dy = _mm_sub_ps(_mm_cvtepi32_ps(iy), half);
    __m128 z2 = _mm_sub_ps(_mm_sub_ps(_mm_set1_ps(16256.25f), _mm_mul_ps(dx, dx)), _mm_mul_ps(dy, dy));
    // max(z2, 0) is z2 > 0 ? z2 : 0.
    return _mm_cvttps_epi32(_mm_add_ps(_mm_sqrt_ps(_mm_max_ps(z2, _mm_setzero_ps())), half));
}

// The sixteen x, y pairs of a two-channel block as output pixels with z.
template <int R>
inline void normalBlock(const unsigned char *block, uint32_t pixels[16]) {
    uint16_t x[8], y[8];
    channelPalette(block + 8, x);
    channelPalette(block, y);
    uint64_t xi = channelIndices(block + 8), yi = channelIndices(block);
    alignas(16) int32_t vx[16], vy[16];
    for (int p = 0; p < 16; p++, xi >>= 3, yi >>= 3) {
        vx[p] = int32_t(x[xi & 7]);
        vy[p] = int32_t(y[yi & 7]);
    }
    for (int p = 0; p < 16; p += 4) {
        __m128i ix = _mm_load_si128(reinterpret_cast<const __m128i *>(vx + p));
        __m128i iy = _mm_load_si128(reinterpret_cast<const __m128i *>(vy + p));
        __m128i z = normalZ(ix, iy);
        __m128i packed = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(ix, redShift<R>), _mm_slli_epi32(iy, 8)),
                                      _mm_slli_epi32(z, blueShift<R>));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels + p), packed);
    }
}

// The sixteen pixels of one block as words laid out like the output pixels
// (byte R red or x, byte 1 green or y, byte 2 - R blue or z, byte 3 alpha).
template <FORMAT F, int R>
inline void decodeBlock(const unsigned char *block, uint32_t pixels[16]) {
    if (F == FORMAT_ATI2) {
        normalBlock<R>(block, pixels);
        return;
    }
    const unsigned char *colourBlock = F == FORMAT_DXT1 ? block : block + 8;
    uint32_t colours[4];
    colourPalette<R>(colourBlock, F != FORMAT_DXT1, colours);
    uint32_t indices = readLE32(colourBlock + 4);
    if (F == FORMAT_DXT3) {
        uint64_t alpha = readLE32(block) | uint64_t(readLE32(block + 4)) << 32;
        for (int p = 0; p < 16; p++, indices >>= 2, alpha >>= 4) {
            pixels[p] = colours[indices & 3] | uint32_t((alpha & 15) * 17) << 24;
        }
    } else if (F == FORMAT_DXT5) {
        uint16_t alpha[8];
        channelPalette(block, alpha);
        uint64_t ai = channelIndices(block);
        for (int p = 0; p < 16; p++, indices >>= 2, ai >>= 3) {
            pixels[p] = colours[indices & 3] | uint32_t(alpha[ai & 7]) << 24;
        }
    } else {
        for (int p = 0; p < 16; p++, indices >>= 2) pixels[p] = colours[indices & 3];
    }
}

// Blocks are visited in rows; only the pixels inside the level are written
// (a level smaller than 4 in a dimension uses the top-left part of a block).
template <FORMAT F, int R>
void decodeLevel(const unsigned char *src, unsigned char *dst, int w, int h) {
    constexpr int C = F == FORMAT_DXT3 || F == FORMAT_DXT5 ? 4 : 3;
    constexpr size_t blockBytes = F == FORMAT_DXT1 ? 8 : 16;
    int blocksX = (w + 3) / 4, blocksY = (h + 3) / 4;
    size_t stride = size_t(w) * C;
    uint32_t pixels[16];
    for (int by = 0; by < blocksY; by++) {
        int rows = h - 4 * by < 4 ? h - 4 * by : 4;
        unsigned char *blockRow = dst + size_t(4 * by) * stride;
        for (int bx = 0; bx < blocksX; bx++, src += blockBytes) {
            int cols = w - 4 * bx < 4 ? w - 4 * bx : 4;
            decodeBlock<F, R>(src, pixels);
            unsigned char *d = blockRow + size_t(4 * bx) * C;
            for (int y = 0; y < rows; y++, d += stride) wordsToPixels<C>(pixels + 4 * y, d, cols);
        }
    }
}

// SSSE3 has a byte shuffle, which looks up sixteen palette entries at once.
// Whole blocks of DXT1, DXT5 and ATI2 go through it where the processor has it;
// the blocks at the edges of a level go through decodeBlock.
#define SSSE3 __attribute__((target("ssse3")))

// The sixteen 2-bit indices of a colour block as bytes. A 16-bit lane holds
// pixel k's bits at 2k; multiplying by 2^(14 - 2k) moves them to the top.
SSSE3 inline __m128i colourIndexBytes(uint32_t indices) {
    const __m128i toTop = _mm_setr_epi16(16384, 4096, 1024, 256, 64, 16, 4, 1);
    __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_set1_epi16(short(indices)), toTop), 14);
    __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_set1_epi16(short(indices >> 16)), toTop), 14);
    return _mm_packus_epi16(low, high);
}

// The sixteen values of an interpolated channel block as bytes. Pixel k's
// three bits start at bit 3k of the index field: lane k gets the two bytes
// around them, and multiplying by 2^(13 - 3k mod 8) moves them to the top.
SSSE3 inline __m128i channelBytes(const unsigned char *block) {
    const char Z = -128; // a shuffle index that gives 0
    __m128i raw = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(block));
    __m128i first = _mm_shuffle_epi8(raw, _mm_setr_epi8(2, 3, 2, 3, 2, 3, 3, 4, 3, 4, 3, 4, 4, 5, 4, 5));
    __m128i second = _mm_shuffle_epi8(raw, _mm_setr_epi8(5, 6, 5, 6, 5, 6, 6, 7, 6, 7, 6, 7, 7, Z, 7, Z));
    const __m128i toTop = _mm_setr_epi16(8192, 1024, 128, 4096, 512, 64, 2048, 256);
    first = _mm_srli_epi16(_mm_mullo_epi16(first, toTop), 13);
    second = _mm_srli_epi16(_mm_mullo_epi16(second, toTop), 13);
    uint16_t palette[8];
    channelPalette(block, palette);
    __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i *>(palette));
    return _mm_shuffle_epi8(_mm_packus_epi16(values, values), _mm_packus_epi16(first, second));
}

// Row r of a DXT5 block: colour words from the palette, alpha in byte 3.
template <int Row>
SSSE3 inline void rgbaRow(__m128i palette, __m128i colourOffsets, __m128i alpha, unsigned char *dst) {
    const char Z = -128;
    __m128i spread = _mm_shuffle_epi8(_mm_srli_si128(colourOffsets, 4 * Row),
                                      _mm_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3));
    __m128i colours = _mm_shuffle_epi8(palette, _mm_add_epi8(spread, _mm_setr_epi8(0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2,
                                                                                   3, 0, 1, 2, 3)));
    __m128i a = _mm_shuffle_epi8(_mm_srli_si128(alpha, 4 * Row),
                                 _mm_setr_epi8(Z, Z, Z, 0, Z, Z, Z, 1, Z, Z, Z, 2, Z, Z, Z, 3));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), _mm_or_si128(colours, a));
}

template <int R>
SSSE3 inline void rgbaBlock(const unsigned char *block, unsigned char *dst, size_t stride) {
    alignas(16) uint32_t palette[4];
    colourPalette<R>(block + 8, true, palette);
    __m128i colours = _mm_load_si128(reinterpret_cast<const __m128i *>(palette));
    // Byte offsets of the pixels' palette words.
    __m128i offsets = _mm_slli_epi16(colourIndexBytes(readLE32(block + 12)), 2);
    __m128i alpha = channelBytes(block);
    rgbaRow<0>(colours, offsets, alpha, dst);
    rgbaRow<1>(colours, offsets, alpha, dst + stride);
    rgbaRow<2>(colours, offsets, alpha, dst + 2 * stride);
    rgbaRow<3>(colours, offsets, alpha, dst + 3 * stride);
}

// Row r of a DXT1 block: twelve bytes from the palette words.
template <int Row>
SSSE3 inline void rgbRow(__m128i palette, __m128i colourOffsets, unsigned char *dst) {
    __m128i spread = _mm_shuffle_epi8(_mm_srli_si128(colourOffsets, 4 * Row),
                                      _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3));
    __m128i row = _mm_shuffle_epi8(palette, _mm_add_epi8(spread, _mm_setr_epi8(0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0,
                                                                               0, 0, 0)));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(dst), row);
    uint32_t last = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(row, 8)));
    memcpy(dst + 8, &last, 4);
}

template <int R>
SSSE3 inline void rgbBlock(const unsigned char *block, unsigned char *dst, size_t stride) {
    alignas(16) uint32_t palette[4];
    colourPalette<R>(block, false, palette);
    __m128i colours = _mm_load_si128(reinterpret_cast<const __m128i *>(palette));
    __m128i offsets = _mm_slli_epi16(colourIndexBytes(readLE32(block + 4)), 2);
    rgbRow<0>(colours, offsets, dst);
    rgbRow<1>(colours, offsets, dst + stride);
    rgbRow<2>(colours, offsets, dst + 2 * stride);
    rgbRow<3>(colours, offsets, dst + 3 * stride);
}

// Row r of an ATI2 block: twelve bytes from pixels 4r to 4r + 3 of the
// x, y and z bytes.
template <int R, int Row>
SSSE3 inline void normalRow(__m128i x, __m128i y, __m128i z, unsigned char *dst) {
    const char Z = -128;
    const __m128i first = _mm_setr_epi8(0, Z, Z, 1, Z, Z, 2, Z, Z, 3, Z, Z, Z, Z, Z, Z);
    const __m128i second = _mm_setr_epi8(Z, 0, Z, Z, 1, Z, Z, 2, Z, Z, 3, Z, Z, Z, Z, Z);
    const __m128i third = _mm_setr_epi8(Z, Z, 0, Z, Z, 1, Z, Z, 2, Z, Z, 3, Z, Z, Z, Z);
    __m128i red = R == 0 ? x : z, blue = R == 0 ? z : x;
    __m128i row = _mm_or_si128(_mm_shuffle_epi8(_mm_srli_si128(red, 4 * Row), first),
                               _mm_shuffle_epi8(_mm_srli_si128(y, 4 * Row), second));
    row = _mm_or_si128(row, _mm_shuffle_epi8(_mm_srli_si128(blue, 4 * Row), third));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(dst), row);
    uint32_t last = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(row, 8)));
    memcpy(dst + 8, &last, 4);
}

template <int R>
SSSE3 inline void normalBlock(const unsigned char *block, unsigned char *dst, size_t stride) {
    __m128i x = channelBytes(block + 8), y = channelBytes(block);
    const __m128i zero = _mm_setzero_si128();
    __m128i xWords[2] = {_mm_unpacklo_epi8(x, zero), _mm_unpackhi_epi8(x, zero)};
    __m128i yWords[2] = {_mm_unpacklo_epi8(y, zero), _mm_unpackhi_epi8(y, zero)};
    __m128i z[4];
    for (int q = 0; q < 4; q++) {
        __m128i ix = q % 2 ? _mm_unpackhi_epi16(xWords[q / 2], zero) : _mm_unpacklo_epi16(xWords[q / 2], zero);
        __m128i iy = q % 2 ? _mm_unpackhi_epi16(yWords[q / 2], zero) : _mm_unpacklo_epi16(yWords[q / 2], zero);
        z[q] = normalZ(ix, iy);
    }
    __m128i zBytes = _mm_packus_epi16(_mm_packs_epi32(z[0], z[1]), _mm_packs_epi32(z[2], z[3]));
    normalRow<R, 0>(x, y, zBytes, dst);
    normalRow<R, 1>(x, y, zBytes, dst + stride);
    normalRow<R, 2>(x, y, zBytes, dst + 2 * stride);
    normalRow<R, 3>(x, y, zBytes, dst + 3 * stride);
}

// decodeLevel with whole blocks through the shuffles above.
template <FORMAT F, int R>
SSSE3 void decodeLevelSSSE3(const unsigned char *src, unsigned char *dst, int w, int h) {
    constexpr int C = F == FORMAT_DXT5 ? 4 : 3;
    constexpr size_t blockBytes = F == FORMAT_DXT1 ? 8 : 16;
    int blocksX = (w + 3) / 4, blocksY = (h + 3) / 4;
    size_t stride = size_t(w) * C;
    uint32_t pixels[16];
    for (int by = 0; by < blocksY; by++) {
        int rows = h - 4 * by < 4 ? h - 4 * by : 4;
        unsigned char *blockRow = dst + size_t(4 * by) * stride;
        for (int bx = 0; bx < blocksX; bx++, src += blockBytes) {
            int cols = w - 4 * bx < 4 ? w - 4 * bx : 4;
            unsigned char *d = blockRow + size_t(4 * bx) * C;
            if (rows == 4 && cols == 4) {
                if (F == FORMAT_DXT1) rgbBlock<R>(src, d, stride);
                if (F == FORMAT_DXT5) rgbaBlock<R>(src, d, stride);
                if (F == FORMAT_ATI2) normalBlock<R>(src, d, stride);
            } else {
                decodeBlock<F, R>(src, pixels);
                for (int y = 0; y < rows; y++, d += stride) wordsToPixels<C>(pixels + 4 * y, d, cols);
            }
        }
    }
}

template <int R>
void decodeLevel(FORMAT format, const unsigned char *src, unsigned char *dst, int w, int h) {
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    switch (format) {
    case FORMAT_DXT1:
        ssse3 ? decodeLevelSSSE3<FORMAT_DXT1, R>(src, dst, w, h) : decodeLevel<FORMAT_DXT1, R>(src, dst, w, h);
        break;
    case FORMAT_DXT3: decodeLevel<FORMAT_DXT3, R>(src, dst, w, h); break;
    case FORMAT_DXT5:
        ssse3 ? decodeLevelSSSE3<FORMAT_DXT5, R>(src, dst, w, h) : decodeLevel<FORMAT_DXT5, R>(src, dst, w, h);
        break;
    default:
        ssse3 ? decodeLevelSSSE3<FORMAT_ATI2, R>(src, dst, w, h) : decodeLevel<FORMAT_ATI2, R>(src, dst, w, h);
        break;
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

    size_t size = getMipMappedSize(0, nMipMaps, result);
    unsigned char *block = static_cast<unsigned char *>(malloc(size ? size : 1));
    for (int l = 0; l < nMipMaps; l++) {
        unsigned char *src = getPixels(l), *dst = block + getMipMappedSize(0, l, result);
        if (rgbOrder) {
            decodeLevel<0>(format, src, dst, getWidth(l), getHeight(l));
        } else {
            decodeLevel<2>(format, src, dst, getWidth(l), getHeight(l));
        }
    }
    free();
    format = result;
    pixels = block;
    return true;
}
