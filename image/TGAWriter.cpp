/*
 * Assembles an uncompressed TGA file in one block, header, grey palette if needed, then pixel
 * rows, and writes it with a single call.
 */
#include "image/Image.h"

#include "foundation/AtomicFile.h"
#include "image/Bytes.h"
#include "image/ImageFile.h"

#include <cstdlib>
#include <cstring>

bool Image::saveTGA(const char *fileName, bool rgbOrder, bool claim) {
    if (!isPlainFormat(format) || format == FORMAT_IA8 || !pixels) return false;

    const size_t headerSize = 18, paletteSize = format == FORMAT_I8 ? 768 : 0;
    int c = getChannelCount(format);
    size_t rowBytes = size_t(width) * c;
    size_t size = headerSize + paletteSize + rowBytes * height;
    // Header fields not set below stay zero, among them the ID length and descriptor bit 5, whose
    // zero means bottom row first.
    unsigned char *file = static_cast<unsigned char *>(calloc(size, 1));

    unsigned char *h = file;
    if (format == FORMAT_I8) {
        h[1] = 1; // colour-mapped, 256 entries of 24 bits
        h[2] = 1;
        writeLE16(h + 5, 256);
        h[7] = 24;
        // Entry i is the grey (i, i, i), so pixel bytes serve as indices unchanged.
        for (int i = 0; i < 256; i++) memset(file + headerSize + 3 * i, i, 3);
    } else {
        h[2] = 2;
    }
    writeLE16(h + 12, width);
    writeLE16(h + 14, height);
    h[16] = uint8_t(8 * c);

    storeRowsBottomUpBGR(file + headerSize + paletteSize, rowBytes, pixels, width, height, c, rgbOrder);
    bool ok = writeFileAtomically(fileName, file, size, claim);
    ::free(file);
    return ok;
}
