#include "image/Image.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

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

// One level of heights into normals; the level tiles at its edges.
void normalLevel(const unsigned char *src, unsigned char *dst, int w, int h, int c, int R, int B) {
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

bool Image::toNormalMap(bool rgbOrder, bool keepHeight) {
    if (format != FORMAT_I8 || !pixels) return false;

    FORMAT result = keepHeight ? FORMAT_RGBA8 : FORMAT_RGB8;
    int levels = nMipMaps > 0 ? nMipMaps : 1;
    size_t size = getMipMappedSize(0, levels, result);
    unsigned char *block = static_cast<unsigned char *>(malloc(size));
    int c = getChannelCount(result), R = rgbOrder ? 0 : 2, B = 2 - R;
    for (int l = 0; l < levels; l++) {
        normalLevel(pixels + getMipMappedSize(0, l), block + getMipMappedSize(0, l, result), getWidth(l), getHeight(l),
                    c, R, B);
    }
    free();
    pixels = block;
    format = result;
    return true;
}
