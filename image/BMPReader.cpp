#include "image/Image.h"

#include "image/Bytes.h"
#include "image/ImageFile.h"
#include "image/ImageSize.h"

#include <cstdlib>
#include <cstring>

namespace {

const size_t BMP_HEADERS_SIZE = 54;
const size_t BMP_PALETTE_SIZE = 1024;

} // namespace

bool Image::loadBMP(const char *fileName, bool rgbOrder, bool useMipMaps) {
    return parseFile(fileName, [&](const unsigned char *data, size_t size) {
        return readBMP(data, size, rgbOrder, useMipMaps);
    });
}

bool Image::readBMP(const unsigned char *data, size_t size, bool rgbOrder, bool useMipMaps) {
    if (size < BMP_HEADERS_SIZE || readLE16(data) != 0x4D42) return false;
    int fileWidth = int32_t(readLE32(data + 18));
    int fileHeight = int32_t(readLE32(data + 22));
    unsigned bits = readLE16(data + 28);
    unsigned compression = readLE32(data + 30);
    // Top-down files (negative height) are refused like empty ones.
    if (!isReadableSize(fileWidth, fileHeight)) return false;

    FORMAT fileFormat;
    size_t start = BMP_HEADERS_SIZE;
    if (bits == 24 || bits == 32) {
        fileFormat = bits == 24 ? FORMAT_RGB8 : FORMAT_RGBA8;
    } else if (bits == 8 && (compression & 0xFFFF) == 0) {
        fileFormat = FORMAT_RGB8;
        start += BMP_PALETTE_SIZE;
    } else {
        return false;
    }

    // Rows are padded to four bytes; a missing pad after the last row is forgiven.
    size_t rowBytes = size_t(fileWidth) * (bits / 8);
    size_t stride = (rowBytes + 3) & ~size_t(3);
    if (size < start || size - start < stride * (fileHeight - 1) + rowBytes) return false;

    startFirstLevel(fileWidth, fileHeight, fileFormat, useMipMaps);
    int c = getChannelCount(format);

    unsigned char palette[BMP_PALETTE_SIZE];
    if (bits == 8) {
        memcpy(palette, data + BMP_HEADERS_SIZE, BMP_PALETTE_SIZE);
        if (rgbOrder) swapRedBlue(palette, 256, 4);
    }
    for (int row = 0; row < height; row++) {
        // Rows are stored bottom first.
        const unsigned char *s = data + start + stride * row;
        unsigned char *d = pixels + size_t(height - 1 - row) * width * c;
        if (bits == 8) {
            for (int x = 0; x < width; x++, d += 3) memcpy(d, palette + 4 * s[x], 3);
        } else {
            memcpy(d, s, rowBytes);
            if (rgbOrder) swapRedBlue(d, width, c);
        }
    }
    return true;
}
