#pragma once

#include "foundation/ErrorLog.h"
#include "image/Image.h"

#include <cstddef>
#include <cstdint>

// What every reader fuzz target does with an input: read it with both
// channel orders, with and without room for mipmaps, and put whatever was
// read through the operations the renderer applies to loaded textures, so
// that an image with hostile sizes reaches every loop over its pixels.
typedef bool (Image::*Reader)(const unsigned char *, size_t, bool, bool);

inline void fuzzReader(Reader read, const uint8_t *data, size_t size) {
    // Refusals explain themselves in the log; one input's lines are enough.
    clearErrors();
    Image plain;
    (plain.*read)(data, size, false, false);

    Image image;
    if (!(image.*read)(data, size, true, true)) return;
    // Every byte the Image claims must be readable.
    const unsigned char *p = image.getPixels();
    int levels = image.getMipMapCount() > 0 ? image.getMipMapCount() : 1;
    unsigned sum = 0;
    for (unsigned i = 0, n = image.getMipMappedSize(0, levels); i < n; i++) sum += p[i];
    volatile unsigned sink = sum;
    (void)sink;
    image.decompress(true);
    image.createMipMaps();
    if (image.getFormat() == FORMAT_RGB8 || image.getFormat() == FORMAT_RGBA8) image.toGrayScale(true, false);
    if (image.getFormat() == FORMAT_I8) image.toNormalMap(true, true);
}
