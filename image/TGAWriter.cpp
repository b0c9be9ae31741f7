#include "image/Image.h"

#include "image/Bytes.h"
#include "image/ImageFile.h"

#include <cstdlib>
#include <cstring>

bool Image::saveTGA(const char *fileName, bool rgbOrder) {
    if (!isPlainFormat(format) || format == FORMAT_IA8 || !pixels) return false;

    const size_t headerSize = 18, paletteSize = format == FORMAT_I8 ? 768 : 0;
    int c = getChannelCount(format);
    size_t rowBytes = size_t(width) * c;
    size_t size = headerSize + paletteSize + rowBytes * height;
    unsigned char *file = static_cast<unsigned char *>(calloc(size, 1));

    unsigned char *h = file;
    if (format == FORMAT_I8) {
        h[1] = 1; // colour-mapped, 256 entries of 24 bits
        h[2] = 1;
        writeLE16(h + 5, 256);
        h[7] = 24;
        for (int i = 0; i < 256; i++) memset(file + headerSize + 3 * i, i, 3);
    } else {
        h[2] = 2;
    }
    writeLE16(h + 12, width);
    writeLE16(h + 14, height);
    h[16] = uint8_t(8 * c);

    // Rows are stored bottom first, pixels blue first.
    int R = rgbOrder ? 0 : 2, B = 2 - R;
    unsigned char *rows = file + headerSize + paletteSize;
    for (int y = 0; y < height; y++) {
        const unsigned char *s = pixels + size_t(y) * rowBytes;
        unsigned char *d = rows + size_t(height - 1 - y) * rowBytes;
        if (c == 1) {
            memcpy(d, s, rowBytes);
            continue;
        }
        for (int x = 0; x < width; x++, s += c, d += c) {
            d[0] = s[B];
            d[1] = s[1];
            d[2] = s[R];
            if (c == 4) d[3] = s[3];
        }
    }
    bool ok = writeFile(fileName, file, size);
    ::free(file);
    return ok;
}
