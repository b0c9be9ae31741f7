/*
 * Keeps the pixel block's lifetime and works out where each mip level lies in it. A block enters
 * through loadFromMemory or startFirstLevel, and both drop the old one through free first. Level
 * offsets and sizes are not stored but computed from width, height and format, so these must be
 * set before a size is asked for.
 */
#include "image/Image.h"

#include "image/ImageSize.h"

#include <cstdlib>
#include <cstring>

Image::Image() : pixels(nullptr), width(0), height(0), nMipMaps(0), format(FORMAT_NONE), ownsPixels(true) {}

Image::~Image() {
    if (ownsPixels) ::free(pixels);
}

// Width, height, nMipMaps and format survive; toNormalMap relies on this when it swaps in its new
// block.
void Image::free() {
    if (pixels) {
        if (ownsPixels) ::free(pixels);
        pixels = nullptr;
    }
    ownsPixels = true;
}

void Image::clear() {
    free();
    width = 0;
    height = 0;
    nMipMaps = 0;
    format = FORMAT_NONE;
}

int Image::loadFromMemory(unsigned char *newPixels, int newWidth, int newHeight, FORMAT newFormat, bool owns,
                          bool mipMapped) {
    free();
    pixels = newPixels;
    width = newWidth;
    height = newHeight;
    format = newFormat;
    ownsPixels = owns;
    nMipMaps = mipMapped ? getMipMapCountFromDimensions() : 1;
    return nMipMaps;
}

unsigned char *Image::getPixels(int level) const {
    if (level < 0 || level >= nMipMaps || !pixels) return nullptr;
    return pixels + getMipMappedSize(0, level);
}

int Image::getWidth(int level) const { return levelDimension(width, level); }

int Image::getHeight(int level) const { return levelDimension(height, level); }

int Image::getMipMapCountFromDimensions() const {
    unsigned size = unsigned(width > height ? width : height);
    if (width <= 0 && height <= 0) return 0;
    int count = 0;
    // Counts the bits of the longer side: 5 halves to 2, 1, 0 and gives 3 levels.
    while (size) {
        size >>= 1;
        count++;
    }
    return count;
}

unsigned Image::getMipMappedSize(int firstLevel, int nLevels, FORMAT sizeFormat) const {
    if (sizeFormat == FORMAT_NONE) sizeFormat = format;
    return unsigned(mipMappedBytes(width, height, firstLevel, nLevels, sizeFormat));
}

unsigned Image::getPixelCount(int firstLevel, int nLevels) const {
    return unsigned(mipMappedPixels(width, height, firstLevel, nLevels));
}

void Image::startFirstLevel(int newWidth, int newHeight, FORMAT newFormat, bool useMipMaps) {
    free();
    width = newWidth;
    height = newHeight;
    nMipMaps = 0;
    format = newFormat;
    // For 4x4 RGBA8 the chain takes 64 + 16 + 4 = 84 bytes, and the 20 after level 0 are zeroed
    // below.
    size_t allocated = getMipMappedSize(0, useMipMaps ? ALL_MIPMAPS : 1);
    size_t levelSize = getMipMappedSize(0, 1);
    pixels = static_cast<unsigned char *>(malloc(allocated));
    memset(pixels + levelSize, 0, allocated - levelSize);
}
