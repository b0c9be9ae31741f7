#include "image/Image.h"

#include "image/Bytes.h"
#include "image/ImageFile.h"
#include "image/ImageSize.h"

#include <cstdlib>
#include <cstring>

namespace {

const size_t TGA_HEADER_SIZE = 18;
const size_t TGA_PALETTE_SIZE = 256 * 3;

// Decodes run-length packets into out (size bytes, pixelSize per pixel).
// A packet is clipped to the room left; decoding stops at the end of the
// data, and what it did not reach is left zero.
void decodeRLE(const unsigned char *src, size_t srcSize, unsigned char *out, size_t size, int pixelSize) {
    memset(out, 0, size);
    size_t in = 0, pos = 0;
    while (pos < size && in < srcSize) {
        unsigned c = src[in++];
        size_t count = (c & 0x7F) + 1;
        size_t room = (size - pos) / pixelSize;
        if (count > room) count = room;
        if (c & 0x80) {
            if (srcSize - in < size_t(pixelSize)) break;
            for (size_t i = 0; i < count; i++, pos += pixelSize) memcpy(out + pos, src + in, pixelSize);
            in += pixelSize;
        } else {
            size_t bytes = count * pixelSize;
            if (bytes > srcSize - in) bytes = (srcSize - in) / pixelSize * pixelSize;
            memcpy(out + pos, src + in, bytes);
            in += bytes;
            pos += bytes;
            if (bytes < count * pixelSize) break;
        }
    }
}

} // namespace

bool Image::loadTGA(const char *fileName, bool rgbOrder, bool useMipMaps) {
    return parseFile(fileName, [&](const unsigned char *data, size_t size) {
        return readTGA(data, size, rgbOrder, useMipMaps);
    });
}

bool Image::readTGA(const unsigned char *data, size_t size, bool rgbOrder, bool useMipMaps) {
    if (size < TGA_HEADER_SIZE) return false;
    int fileWidth = int(readLE16(data + 12));
    int fileHeight = int(readLE16(data + 14));
    int depth = data[16];
    bool rle = (data[2] & 8) != 0;
    // Bit 5 of the image descriptor: rows stored top first.
    bool topDown = (data[17] & 0x20) != 0;
    size_t idLength = data[0];
    size_t mapFirst = readLE16(data + 3), mapLength = readLE16(data + 5), entryBits = data[7];
    size_t extra = mapLength * entryBits / 8 + idLength;

    FORMAT fileFormat;
    switch (depth) {
    case 32: fileFormat = FORMAT_RGBA8; break;
    case 24: fileFormat = FORMAT_RGB8; break;
    case 16: fileFormat = FORMAT_RGBA8; break;
    case 8: fileFormat = mapLength > 0 ? FORMAT_RGB8 : FORMAT_I8; break;
    default: return false;
    }
    if (!isReadableSize(fileWidth, fileHeight, fileFormat)) return false;

    // The colour map follows the ID field; its entries are blue, green, red
    // (and alpha, which is dropped) and its first entry stands for index
    // mapFirst. Indices outside the map give black.
    unsigned char palette[TGA_PALETTE_SIZE] = {};
    if (fileFormat == FORMAT_RGB8 && depth == 8) {
        if (entryBits != 24 && entryBits != 32) return false;
        size_t mapStart = TGA_HEADER_SIZE + idLength, entrySize = entryBits / 8;
        if (size < mapStart || size - mapStart < mapLength * entrySize) return false;
        for (size_t i = 0; i < mapLength && mapFirst + i < 256; i++) {
            memcpy(palette + 3 * (mapFirst + i), data + mapStart + i * entrySize, 3);
        }
    }

    size_t start = TGA_HEADER_SIZE + extra;
    const unsigned char *src = data + (start < size ? start : size);
    size_t srcSize = start < size ? size - start : 0;
    int pixelSize = depth / 8;
    size_t pixelCount = size_t(fileWidth) * fileHeight;
    size_t dataSize = pixelCount * pixelSize;
    if (rle) {
        // The longest packet holds 128 pixels in 1 + pixelSize bytes.
        size_t packets = (srcSize + pixelSize) / (1 + pixelSize);
        if (pixelCount > packets * 128) return false;
    } else if (srcSize < dataSize) {
        return false;
    }

    unsigned char *decoded = nullptr;
    if (rle) {
        decoded = static_cast<unsigned char *>(malloc(dataSize));
        decodeRLE(src, srcSize, decoded, dataSize, pixelSize);
        src = decoded;
    }

    startFirstLevel(fileWidth, fileHeight, fileFormat, useMipMaps);
    int c = getChannelCount(format);

    int R = rgbOrder ? 0 : 2, B = 2 - R;
    size_t srcRow = size_t(width) * pixelSize;
    for (int y = 0; y < height; y++) {
        // Unless the file says otherwise, the last row stored is the picture's top row.
        const unsigned char *s = src + size_t(topDown ? y : height - 1 - y) * srcRow;
        unsigned char *d = pixels + size_t(y) * width * c;
        switch (depth) {
        case 32:
        case 24:
            for (int x = 0; x < width; x++, s += pixelSize, d += c) {
                d[B] = s[0];
                d[1] = s[1];
                d[R] = s[2];
                if (c == 4) d[3] = s[3];
            }
            break;
        case 16:
            for (int x = 0; x < width; x++, s += 2, d += 4) {
                unsigned v = readLE16(s);
                d[R] = ((v >> 10) & 31) << 3;
                d[1] = ((v >> 5) & 31) << 3;
                d[B] = (v & 31) << 3;
                d[3] = v & 0x8000 ? 255 : 0;
            }
            break;
        case 8:
            if (format == FORMAT_I8) {
                memcpy(d, s, width);
            } else {
                for (int x = 0; x < width; x++, d += 3) {
                    const unsigned char *entry = palette + 3 * s[x];
                    d[B] = entry[0];
                    d[1] = entry[1];
                    d[R] = entry[2];
                }
            }
            break;
        }
    }
    ::free(decoded);
    return true;
}
