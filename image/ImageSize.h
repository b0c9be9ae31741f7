#pragma once

#include "image/Format.h"

#include <cstdint>

// Size arithmetic shared by Image and the readers, in 64 bits so that a
// reader can test a file's claimed size before it allocates anything.

// Level dimension: size >> level, and 1 where that gives 0.
int levelDimension(int size, int level);

// Bytes of nLevels levels of a width x height chain from firstLevel; each
// level halves both sides (never below 1) and the walk stops after 1x1.
uint64_t mipMappedBytes(int width, int height, int firstLevel, int nLevels, FORMAT format);
uint64_t mipMappedPixels(int width, int height, int firstLevel, int nLevels);

// Largest pixel block the readers accept (the Image's sizes are 32-bit).
const uint64_t MAX_IMAGE_BYTES = 0xFFFFFFFFu;
// Longest side accepted, the largest texture size GL implementations give.
const int64_t MAX_IMAGE_SIDE = 16384;

// True when a reader may take a width x height picture in format: both sides
// positive and at most MAX_IMAGE_SIDE, and the complete chain, in the bytes
// that format takes, within MAX_IMAGE_BYTES.
bool isReadableSize(int64_t width, int64_t height, FORMAT format);
// The same for an 8-bit image of up to four channels, the widest that
// resize makes.
inline bool isReadableSize(int64_t width, int64_t height) { return isReadableSize(width, height, FORMAT_RGBA8); }
