/*
 * Assembles a whole uncompressed BMP in one zeroed buffer (headers, a palette for FORMAT_I8 alone,
 * then the rows) and hands it to writeFileAtomically, whose result is the result of the save.
 * Header fields not written here stay zero, which for the compression field means plain pixels.
 */
#include "image/Image.h"

#include "foundation/AtomicFile.h"
#include "image/Bytes.h"
#include "image/ImageFile.h"

#include <cstdlib>
#include <cstring>

bool Image::saveBMP(const char *fileName, bool rgbOrder, bool claim) {
    if (!isPlainFormat(format) || format == FORMAT_IA8 || !pixels) return false;

    const size_t headersSize = 54, paletteSize = format == FORMAT_I8 ? 1024 : 0;
    int c = getChannelCount(format);
    size_t rowBytes = size_t(width) * c;
    // Rounds up to a multiple of four: 5 pixels of 3 bytes take 15 bytes, stored as 16.
    size_t stride = (rowBytes + 3) & ~size_t(3);
    size_t imageSize = stride * height;
    size_t size = headersSize + paletteSize + imageSize;
    // Zeroed, so the row padding is zero.
    unsigned char *file = static_cast<unsigned char *>(calloc(size, 1));

    unsigned char *h = file;
    h[0] = 'B';
    h[1] = 'M';
    writeLE32(h + 2, uint32_t(size));
    writeLE32(h + 10, uint32_t(headersSize + paletteSize));
    writeLE32(h + 14, 40);
    writeLE32(h + 18, width);
    // A positive height marks the rows as stored bottom first.
    writeLE32(h + 22, height);
    writeLE16(h + 26, 1);
    writeLE16(h + 28, 8 * c);
    writeLE32(h + 34, uint32_t(imageSize));
    writeLE32(h + 38, 2835);
    writeLE32(h + 42, 2835);
    // Entry k has all its bytes equal to k, so a pixel's value is its own grey level.
    for (int k = 0; k < int(paletteSize / 4); k++) memset(file + headersSize + 4 * k, k, 4);

    storeRowsBottomUpBGR(file + headersSize + paletteSize, stride, pixels, width, height, c, rgbOrder);
    bool ok = writeFileAtomically(fileName, file, size, claim);
    ::free(file);
    return ok;
}
