#include "image/Image.h"

#include "image/ImageFile.h"

#include <cstdint>
#include <cstring>

namespace {

// The nearest power of two: values of three quarters of the next one or
// more round up.
int nearestPowerOfTwo(int size) {
    uint64_t g = 1;
    while (g < uint64_t(size > 1 ? size : 1)) g *= 2;
    if (4 * uint64_t(size) < 3 * g) g /= 2;
    return int(g);
}

} // namespace

bool Image::loadImage(const char *fileName, bool rgbOrder, int mipMapMode) {
    clear();
    if (!strrchr(fileName, '.')) return false;

    bool useMipMaps = mipMapMode > 0;
    bool ok;
    if (hasExtension(fileName, ".dds")) {
        ok = loadDDS(fileName, rgbOrder, useMipMaps);
    } else if (hasExtension(fileName, ".tga")) {
        ok = loadTGA(fileName, rgbOrder, useMipMaps);
    } else if (hasExtension(fileName, ".bmp")) {
        ok = loadBMP(fileName, rgbOrder, useMipMaps);
    } else if (hasExtension(fileName, ".pcx")) {
        ok = loadPCX(fileName, rgbOrder, useMipMaps);
    } else {
        return false;
    }
    if (!ok) {
        // A reader that stopped after the header leaves its sizes behind.
        clear();
        return false;
    }

    if (mipMapMode <= 0) {
        nMipMaps = 1;
        return true;
    }
    int targetWidth = nearestPowerOfTwo(width);
    int targetHeight = nearestPowerOfTwo(height);
    // Compressed images cannot be resized and keep their size.
    if (targetWidth != width || targetHeight != height) resize(targetWidth, targetHeight, RESIZE_BILINEAR);
    if (nMipMaps == 0) nMipMaps = getMipMapCountFromDimensions();
    if (mipMapMode == MIPMAPS_GENERATE) createMipMaps();
    return true;
}
