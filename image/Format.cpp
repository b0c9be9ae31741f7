#include "image/Format.h"

namespace {

struct FormatInfo {
    int channels;
    int bytes; // per pixel, or per 4x4 block for compressed formats
};

const FormatInfo formatInfo[] = {
    {0, 0},  // NONE
    {1, 1},  // I8
    {2, 2},  // IA8
    {3, 3},  // RGB8
    {4, 4},  // RGBA8
    {1, 2},  // I16
    {2, 4},  // IA16
    {3, 6},  // RGB16
    {4, 8},  // RGBA16
    {1, 2},  // I16F
    {2, 4},  // IA16F
    {3, 6},  // RGB16F
    {4, 8},  // RGBA16F
    {1, 4},  // I32F
    {2, 8},  // IA32F
    {3, 12}, // RGB32F
    {4, 16}, // RGBA32F
    {3, 2},  // RGB565
    {3, 8},  // DXT1
    {4, 16}, // DXT3
    {4, 16}, // DXT5
    {2, 16}, // ATI2
    {1, 2},  // D16
    {1, 3},  // D24
};

const FormatInfo &info(FORMAT format) {
    if (format < FORMAT_NONE || format > FORMAT_D24) return formatInfo[FORMAT_NONE];
    return formatInfo[format];
}

} // namespace

int getChannelCount(FORMAT format) { return info(format).channels; }

int getBytesPerPixel(FORMAT format) { return isCompressedFormat(format) ? 0 : info(format).bytes; }

int getBytesPerBlock(FORMAT format) { return isCompressedFormat(format) ? info(format).bytes : 0; }
