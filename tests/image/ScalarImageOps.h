#pragma once

#include "image/Format.h"

// The plain one-pixel-at-a-time block decoder, resampler and normal-map
// filter that the library's vectorised code replaced. The tests hold the
// library to their bytes, and the benchmark measures the library against them.
namespace scalar {

// One level of DXT1, DXT3, DXT5 or ATI2 blocks into w x h pixels of RGB8
// (DXT1, ATI2) or RGBA8 (DXT3, DXT5).
void decodeLevel(FORMAT format, const unsigned char *src, unsigned char *dst, int w, int h, bool rgbOrder);

// A w x h picture of c bytes per pixel into newW x newH, as Image::resize.
void resize(const unsigned char *src, int w, int h, int c, unsigned char *dst, int newW, int newH, int method);

// One level of I8 heights into c = 3 (RGB8) or c = 4 (RGBA8) normals.
void normalLevel(const unsigned char *src, unsigned char *dst, int w, int h, int c, bool rgbOrder);

} // namespace scalar
