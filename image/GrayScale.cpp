#include "image/Image.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

bool Image::toGrayScale(bool rgbOrder, bool shrink) {
    if ((format != FORMAT_RGB8 && format != FORMAT_RGBA8) || !pixels) return false;

    int c = getChannelCount(format);
    size_t count = getPixelCount(0, nMipMaps > 0 ? nMipMaps : 1);
    // Written in place from the start of the block; a block that belongs to
    // someone else is copied first.
    if (!ownsPixels) {
        size_t size = getMipMappedSize(0, nMipMaps > 0 ? nMipMaps : 1);
        unsigned char *copy = static_cast<unsigned char *>(malloc(size));
        memcpy(copy, pixels, size);
        pixels = copy;
        ownsPixels = true;
    }
    // The same weights for red, green and blue in either byte order.
    unsigned w0 = rgbOrder ? 77 : 28, w2 = rgbOrder ? 28 : 77;
    const unsigned char *s = pixels;
    for (size_t i = 0; i < count; i++, s += c) pixels[i] = uint8_t((w0 * s[0] + 151 * s[1] + w2 * s[2] + 128) >> 8);
    format = FORMAT_I8;
    if (shrink) pixels = static_cast<unsigned char *>(realloc(pixels, count));
    return true;
}
