#include "image/Image.h"

#include "image/Bytes.h"
#include "image/ImageFile.h"
#include "image/ImageSize.h"

#include <cstdlib>
#include <cstring>

namespace {

const size_t PCX_HEADER_SIZE = 128;
const size_t PCX_PALETTE_SIZE = 768;

// Decodes the run-length stream into out (count values): a byte of 0xC0 or
// more repeats the next byte (b - 0xC0) times, any other byte is one value.
// Runs are clipped to the room left; what the data does not reach stays zero.
void decodeRLE(const unsigned char *src, size_t srcSize, unsigned char *out, size_t count) {
    memset(out, 0, count);
    size_t in = 0, pos = 0;
    while (pos < count && in < srcSize) {
        unsigned b = src[in++];
        if (b >= 0xC0) {
            if (in == srcSize) break;
            size_t run = b - 0xC0;
            if (run > count - pos) run = count - pos;
            memset(out + pos, src[in++], run);
            pos += run;
        } else {
            out[pos++] = uint8_t(b);
        }
    }
}

} // namespace

bool Image::loadPCX(const char *fileName, bool rgbOrder, bool useMipMaps) {
    return parseFile(fileName, [&](const unsigned char *data, size_t size) {
        return readPCX(data, size, rgbOrder, useMipMaps);
    });
}

bool Image::readPCX(const unsigned char *data, size_t size, bool rgbOrder, bool useMipMaps) {
    if (size < PCX_HEADER_SIZE) return false;
    int fileWidth = int(readLE16(data + 8)) + 1;
    int fileHeight = int(readLE16(data + 10)) + 1;
    int depth = data[3] * data[65];
    if (depth != 8 && depth != 24) return false;
    if (depth == 8 && size < PCX_HEADER_SIZE + PCX_PALETTE_SIZE) return false;
    if (!isReadableSize(fileWidth, fileHeight, FORMAT_RGB8)) return false;

    // Rows padded past the width (bytes per line larger) are decoded whole
    // and the padding dropped.
    size_t lineBytes = readLE16(data + 66);
    if (lineBytes < size_t(fileWidth)) lineBytes = fileWidth;
    size_t rowValues = lineBytes * (depth / 8);
    size_t count = rowValues * fileHeight;
    const unsigned char *src = data + PCX_HEADER_SIZE;
    size_t srcSize = size - PCX_HEADER_SIZE;
    // The longest run holds 63 values in two bytes.
    if (count > srcSize / 2 * 63 + srcSize % 2) return false;

    unsigned char *values = static_cast<unsigned char *>(malloc(count));
    decodeRLE(src, srcSize, values, count);

    startFirstLevel(fileWidth, fileHeight, FORMAT_RGB8, useMipMaps);

    int R = rgbOrder ? 0 : 2, B = 2 - R;
    const unsigned char *palette = data + size - PCX_PALETTE_SIZE;
    for (int y = 0; y < height; y++) {
        const unsigned char *row = values + rowValues * y;
        unsigned char *d = pixels + size_t(y) * width * 3;
        if (depth == 8) {
            for (int x = 0; x < width; x++, d += 3) {
                const unsigned char *entry = palette + 3 * row[x];
                d[R] = entry[0];
                d[1] = entry[1];
                d[B] = entry[2];
            }
        } else {
            const unsigned char *red = row, *green = row + lineBytes, *blue = row + 2 * lineBytes;
            for (int x = 0; x < width; x++, d += 3) {
                d[R] = red[x];
                d[1] = green[x];
                d[B] = blue[x];
            }
        }
    }
    ::free(values);
    return true;
}
