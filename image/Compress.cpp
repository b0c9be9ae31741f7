#include "image/Image.h"

#include "image/Bytes.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// DXT1, DXT3 and DXT5 compression of 8-bit colour. The palettes are computed
// as Decompress.cpp's decoder computes them (5 and 6 bits widened by shifts,
// no replication of the high bits), so that the error chosen here is the
// error that decoder gives. Colour endpoints come from the block's principal
// axis and are refined by least squares; alpha tries both DXT5 palettes.

namespace {

struct Rgb {
    int c[3];
};

int squared(int v) {
    return v * v;
}

int distance(const Rgb &a, const Rgb &b) {
    return squared(a.c[0] - b.c[0]) + squared(a.c[1] - b.c[1]) + squared(a.c[2] - b.c[2]);
}

int clampByte(float v) {
    return v <= 0.0f ? 0 : v >= 255.0f ? 255 : int(v + 0.5f);
}

// A 5:6:5 endpoint nearest a colour, and the colour the decoder makes of it.
uint16_t quantize(const float colour[3]) {
    int r = clampByte(colour[0]) + 4, g = clampByte(colour[1]) + 2, b = clampByte(colour[2]) + 4;
    r = r >> 3 > 31 ? 31 : r >> 3;
    g = g >> 2 > 63 ? 63 : g >> 2;
    b = b >> 3 > 31 ? 31 : b >> 3;
    return uint16_t(r << 11 | g << 5 | b);
}

Rgb widen(uint16_t packed) {
    return Rgb{{(packed >> 11) << 3, ((packed >> 5) & 63) << 2, (packed & 31) << 3}};
}

// The four colours of a block in four-colour order: c0, c1, 2/3 c0 + 1/3 c1, 1/3 c0 + 2/3 c1.
void colourPalette(uint16_t c0, uint16_t c1, Rgb palette[4]) {
    palette[0] = widen(c0);
    palette[1] = widen(c1);
    for (int i = 0; i < 3; i++) {
        palette[2].c[i] = (2 * palette[0].c[i] + palette[1].c[i] + 1) / 3;
        palette[3].c[i] = (palette[0].c[i] + 2 * palette[1].c[i] + 1) / 3;
    }
}

// The nearest palette entry of each pixel; gives the summed squared error.
int chooseColours(const Rgb pixels[16], uint16_t c0, uint16_t c1, int indices[16]) {
    Rgb palette[4];
    colourPalette(c0, c1, palette);
    int total = 0;
    for (int p = 0; p < 16; p++) {
        int best = 0, bestError = distance(pixels[p], palette[0]);
        for (int k = 1; k < 4; k++) {
            const int e = distance(pixels[p], palette[k]);
            if (e < bestError) {
                best = k;
                bestError = e;
            }
        }
        indices[p] = best;
        total += bestError;
    }
    return total;
}

// The endpoints that fit the pixels best for the indices chosen, by least
// squares: pixel p is w c0 + (1 - w) c1 with w 1, 0, 2/3 or 1/3.
bool fitEndpoints(const Rgb pixels[16], const int indices[16], float e0[3], float e1[3]) {
    static const float weights[4] = {1.0f, 0.0f, 2.0f / 3.0f, 1.0f / 3.0f};
    float aa = 0, ab = 0, bb = 0, ap[3] = {0, 0, 0}, bp[3] = {0, 0, 0};
    for (int p = 0; p < 16; p++) {
        const float w = weights[indices[p]], v = 1.0f - w;
        aa += w * w;
        ab += w * v;
        bb += v * v;
        for (int i = 0; i < 3; i++) {
            ap[i] += w * float(pixels[p].c[i]);
            bp[i] += v * float(pixels[p].c[i]);
        }
    }
    const float det = aa * bb - ab * ab;
    if (std::fabs(det) < 1e-6f) return false;
    for (int i = 0; i < 3; i++) {
        e0[i] = (ap[i] * bb - bp[i] * ab) / det;
        e1[i] = (bp[i] * aa - ap[i] * ab) / det;
    }
    return true;
}

// Endpoints at the ends of the pixels' spread along their principal axis.
void axisEndpoints(const Rgb pixels[16], float e0[3], float e1[3]) {
    float mean[3] = {0, 0, 0};
    for (int p = 0; p < 16; p++)
        for (int i = 0; i < 3; i++) mean[i] += float(pixels[p].c[i]) / 16.0f;
    float cov[3][3] = {};
    for (int p = 0; p < 16; p++)
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                cov[i][j] += (float(pixels[p].c[i]) - mean[i]) * (float(pixels[p].c[j]) - mean[j]);
    float axis[3] = {1, 1, 1};
    for (int step = 0; step < 8; step++) {
        float next[3];
        for (int i = 0; i < 3; i++) next[i] = cov[i][0] * axis[0] + cov[i][1] * axis[1] + cov[i][2] * axis[2];
        const float length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
        if (length < 1e-6f) break;
        for (int i = 0; i < 3; i++) axis[i] = next[i] / length;
    }
    float low = 0, high = 0;
    for (int p = 0; p < 16; p++) {
        float t = 0;
        for (int i = 0; i < 3; i++) t += (float(pixels[p].c[i]) - mean[i]) * axis[i];
        if (t < low) low = t;
        if (t > high) high = t;
    }
    for (int i = 0; i < 3; i++) {
        e0[i] = mean[i] + high * axis[i];
        e1[i] = mean[i] + low * axis[i];
    }
}

// One colour block: endpoints c0 > c1 (four colours in DXT1 too), then the
// 2-bit indices, pixel 0 in the lowest bits.
void encodeColours(const Rgb pixels[16], unsigned char *block) {
    float e0[3], e1[3];
    axisEndpoints(pixels, e0, e1);
    uint16_t c0 = quantize(e0), c1 = quantize(e1);
    int indices[16], best[16];
    int bestError = chooseColours(pixels, c0, c1, best);
    uint16_t bestC0 = c0, bestC1 = c1;
    for (int round = 0; round < 2 && fitEndpoints(pixels, best, e0, e1); round++) {
        c0 = quantize(e0);
        c1 = quantize(e1);
        const int error = chooseColours(pixels, c0, c1, indices);
        if (error >= bestError) break;
        bestError = error;
        bestC0 = c0;
        bestC1 = c1;
        memcpy(best, indices, sizeof(best));
    }
    // Four colours need c0 > c1: swapped endpoints swap 0 with 1 and 2 with
    // 3. Equal ones have one colour, index 0.
    static const int swapped[4] = {1, 0, 3, 2};
    if (bestC0 < bestC1) {
        const uint16_t t = bestC0;
        bestC0 = bestC1;
        bestC1 = t;
        for (int &index : best) index = swapped[index];
    } else if (bestC0 == bestC1) {
        for (int &index : best) index = 0;
    }
    uint32_t bits = 0;
    for (int p = 15; p >= 0; p--) bits = bits << 2 | uint32_t(best[p]);
    writeLE16(block, bestC0);
    writeLE16(block + 2, bestC1);
    writeLE32(block + 4, bits);
}

// The index of the value in palette nearest alpha; with a cut-off (0 to
// 255, -1 none) only among the values on alpha's side of it when there are any.
int nearestAlpha(int alpha, const int *palette, int count, int cutoff) {
    int best = -1, bestError = 0;
    for (int pass = 0; pass < 2 && best < 0; pass++) {
        for (int k = 0; k < count; k++) {
            const bool sameSide = cutoff < 0 || (palette[k] > cutoff) == (alpha > cutoff);
            if (pass == 0 && !sameSide) continue;
            const int e = squared(palette[k] - alpha);
            if (best < 0 || e < bestError) {
                best = k;
                bestError = e;
            }
        }
    }
    return best;
}

// The eight values of an interpolated alpha block, as the decoder computes
// them: seven steps when a0 > a1, else five steps and 0 and 255.
void alphaPalette(int a0, int a1, int palette[8]) {
    palette[0] = a0;
    palette[1] = a1;
    if (a0 > a1) {
        for (int k = 1; k < 7; k++) palette[k + 1] = ((7 - k) * a0 + k * a1) * 9363 >> 16;
    } else {
        for (int k = 1; k < 5; k++) palette[k + 1] = ((5 - k) * a0 + k * a1) * 13108 >> 16;
        palette[6] = 0;
        palette[7] = 255;
    }
}

// The DXT5 alpha block with the smaller error of the two palettes: seven
// steps between the block's extremes, or five between the extremes of the
// values other than 0 and 255, which that palette holds anyway.
void encodeInterpolatedAlpha(const int alpha[16], int cutoff, unsigned char *block) {
    int low = 255, high = 0, innerLow = 255, innerHigh = 0;
    for (int p = 0; p < 16; p++) {
        if (alpha[p] < low) low = alpha[p];
        if (alpha[p] > high) high = alpha[p];
        if (alpha[p] > 0 && alpha[p] < 255) {
            if (alpha[p] < innerLow) innerLow = alpha[p];
            if (alpha[p] > innerHigh) innerHigh = alpha[p];
        }
    }
    if (innerLow > innerHigh) innerLow = innerHigh = 0;
    const int candidates[2][2] = {{high, low}, {innerLow, innerHigh}};
    int bestIndices[16] = {}, bestError = -1, bestA0 = 0, bestA1 = 0;
    for (const auto &ends : candidates) {
        int palette[8], indices[16], error = 0;
        alphaPalette(ends[0], ends[1], palette);
        for (int p = 0; p < 16; p++) {
            indices[p] = nearestAlpha(alpha[p], palette, 8, cutoff);
            error += squared(palette[indices[p]] - alpha[p]);
        }
        if (bestError < 0 || error < bestError) {
            bestError = error;
            bestA0 = ends[0];
            bestA1 = ends[1];
            memcpy(bestIndices, indices, sizeof(bestIndices));
        }
    }
    block[0] = uint8_t(bestA0);
    block[1] = uint8_t(bestA1);
    uint64_t bits = 0;
    for (int p = 15; p >= 0; p--) bits = bits << 3 | uint64_t(bestIndices[p]);
    for (int i = 0; i < 6; i++) block[2 + i] = uint8_t(bits >> (8 * i));
}

// DXT3's explicit alpha, four bits a pixel read as v * 17, pixel 0 lowest.
void encodeExplicitAlpha(const int alpha[16], int cutoff, unsigned char *block) {
    int palette[16];
    for (int k = 0; k < 16; k++) palette[k] = 17 * k;
    uint64_t bits = 0;
    for (int p = 15; p >= 0; p--) bits = bits << 4 | uint64_t(nearestAlpha(alpha[p], palette, 16, cutoff));
    writeLE32(block, uint32_t(bits));
    writeLE32(block + 4, uint32_t(bits >> 32));
}

// One level, block by block; a block reaching past the level's edge repeats
// the edge's pixels.
void encodeLevel(FORMAT target, const unsigned char *src, int channels, bool rgbOrder, int w, int h, int cutoff,
                 unsigned char *dst) {
    const int red = rgbOrder ? 0 : 2, blue = 2 - red;
    const size_t blockBytes = size_t(getBytesPerBlock(target));
    for (int by = 0; by < h; by += 4)
        for (int bx = 0; bx < w; bx += 4, dst += blockBytes) {
            Rgb pixels[16];
            int alpha[16];
            for (int p = 0; p < 16; p++) {
                const int x = bx + (p & 3) < w ? bx + (p & 3) : w - 1, y = by + (p >> 2) < h ? by + (p >> 2) : h - 1;
                const unsigned char *s = src + (size_t(y) * size_t(w) + size_t(x)) * size_t(channels);
                pixels[p] = Rgb{{s[red], s[1], s[blue]}};
                alpha[p] = channels == 4 ? s[3] : 255;
            }
            if (target == FORMAT_DXT1) {
                encodeColours(pixels, dst);
            } else {
                if (target == FORMAT_DXT3) encodeExplicitAlpha(alpha, cutoff, dst);
                else encodeInterpolatedAlpha(alpha, cutoff, dst);
                encodeColours(pixels, dst + 8);
            }
        }
}

}  // namespace

bool Image::compress(FORMAT target, bool rgbOrder, float alphaCutoff) {
    if ((format != FORMAT_RGB8 && format != FORMAT_RGBA8) || !pixels) return false;
    if (target != FORMAT_DXT1 && target != FORMAT_DXT3 && target != FORMAT_DXT5) return false;
    const int cutoff = alphaCutoff >= 0.0f && alphaCutoff <= 1.0f ? alphaCutoffByte(alphaCutoff) : -1;
    const int channels = getChannelCount(format);
    unsigned char *block = static_cast<unsigned char *>(malloc(getMipMappedSize(0, nMipMaps, target)));
    for (int l = 0; l < nMipMaps; l++)
        encodeLevel(target, getPixels(l), channels, rgbOrder, getWidth(l), getHeight(l), cutoff,
                    block + getMipMappedSize(0, l, target));
    free();
    format = target;
    pixels = block;
    return true;
}
