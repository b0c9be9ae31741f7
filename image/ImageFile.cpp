/*
 * Matches file name endings and reorders pixel rows for writing, keeping no state between calls.
 */
#include "image/ImageFile.h"

#include <cctype>
#include <cstring>

bool hasExtension(const char *fileName, const char *extension) {
    const char *dot = strrchr(fileName, '.');
    if (!dot) return false;
    for (; *dot && *extension; dot++, extension++) {
        if (tolower(static_cast<unsigned char>(*dot)) != tolower(static_cast<unsigned char>(*extension))) return false;
    }
    // Both strings must end together, so ".tga" matches neither ".tg" nor ".tgax".
    return *dot == *extension;
}

void storeRowsBottomUpBGR(unsigned char *rows, size_t stride, const unsigned char *pixels,
                          int width, int height, int c, bool rgbOrder) {
    const size_t rowBytes = size_t(width) * c;
    // Source offsets of red and blue: 0 and 2 with red first, else 2 and 0, which keeps the byte
    // order.
    const int R = rgbOrder ? 0 : 2, B = 2 - R;
    for (int y = 0; y < height; y++) {
        const unsigned char *s = pixels + size_t(y) * rowBytes;
        unsigned char *d = rows + size_t(height - 1 - y) * stride;
        // One-byte pixels have no s[1] or s[2] to swap.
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
}
