/*
 * Computes the dimensions of mip levels and totals their bytes or pixels through one shared walk,
 * on which the size check for readers also rests.
 */
#include "image/ImageSize.h"

int levelDimension(int size, int level) {
    if (level < 0) level = 0;
    // Shifting a 32-bit int by 32 or more is undefined, so high levels skip the shift.
    int d = level >= 31 ? 0 : size >> level;
    return d > 0 ? d : 1;
}

namespace {

// The walk of both size functions; blocks counts 4x4 blocks instead of pixels.
uint64_t walkLevels(int width, int height, int firstLevel, int nLevels, bool blocks) {
    // Doubled because the loop halves before it adds; 1 x 1 is thus seen at the break only after
    // that level was counted.
    uint64_t w = 2 * uint64_t(levelDimension(width, firstLevel));
    uint64_t h = 2 * uint64_t(levelDimension(height, firstLevel));
    uint64_t sum = 0;
    for (int i = 0; i < nLevels; i++) {
        if (w == 1 && h == 1) break;
        if (w > 1) w /= 2;
        if (h > 1) h /= 2;
        // Partial blocks count whole: 6x6 pixels take 2 * 2 blocks.
        sum += blocks ? ((w + 3) / 4) * ((h + 3) / 4) : w * h;
    }
    return sum;
}

} // namespace

uint64_t mipMappedBytes(int width, int height, int firstLevel, int nLevels, FORMAT format) {
    if (isCompressedFormat(format)) return walkLevels(width, height, firstLevel, nLevels, true) * getBytesPerBlock(format);
    return walkLevels(width, height, firstLevel, nLevels, false) * getBytesPerPixel(format);
}

uint64_t mipMappedPixels(int width, int height, int firstLevel, int nLevels) {
    return walkLevels(width, height, firstLevel, nLevels, false);
}

bool isReadableSize(int64_t width, int64_t height, FORMAT format) {
    // Tested first so that the casts to int below cannot lose bits.
    if (width <= 0 || height <= 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) return false;
    return mipMappedBytes(int(width), int(height), 0, 0x7FFFFFFF, format) <= MAX_IMAGE_BYTES;
}
