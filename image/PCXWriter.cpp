#include "image/Image.h"

#include "foundation/AtomicFile.h"
#include "image/Bytes.h"
#include "image/ImageFile.h"

#include <cstdlib>
#include <cstring>

namespace {

// Run-length encodes n values taken every stride bytes from src; returns the
// bytes written to out, which has room for 2 n.
size_t encodeRow(const unsigned char *src, int n, int stride, unsigned char *out) {
    size_t o = 0;
    for (int x = 0; x < n;) {
        unsigned char v = src[size_t(x) * stride];
        int run = 1;
        while (x + run < n && src[size_t(x + run) * stride] == v) run++;
        x += run;
        if (run == 1 && v < 0xC0) {
            out[o++] = v;
            continue;
        }
        while (run > 0) {
            int piece = run < 63 ? run : 63;
            out[o++] = uint8_t(0xC0 + piece);
            out[o++] = v;
            run -= piece;
        }
    }
    return o;
}

} // namespace

bool Image::savePCX(const char *fileName, bool, bool claim) {
    if (!isPlainFormat(format) || format == FORMAT_IA8 || !pixels) return false;

    // The palette of an 8-bit file is the marker byte 0x0C and 256 entries.
    const size_t headerSize = 128, paletteSize = format == FORMAT_I8 ? 1 + 768 : 0;
    int c = getChannelCount(format);
    int planes = c == 1 ? 1 : 3;
    // Worst case two bytes per value.
    size_t capacity = headerSize + size_t(2) * width * planes * height + paletteSize;
    unsigned char *file = static_cast<unsigned char *>(calloc(capacity, 1));

    unsigned char *h = file;
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = 8;
    writeLE16(h + 8, width - 1);
    writeLE16(h + 10, height - 1);
    writeLE16(h + 12, 72);
    writeLE16(h + 14, 72);
    for (int i = 0; i < 16; i++) memset(h + 16 + 3 * i, 15 - i, 3);
    h[65] = uint8_t(planes);
    writeLE16(h + 66, width);
    writeLE16(h + 68, 1);

    // Planes take the stored byte order, so plane 0 is red for red-first images.
    size_t size = headerSize;
    for (int y = 0; y < height; y++) {
        const unsigned char *row = pixels + size_t(y) * width * c;
        for (int p = 0; p < planes; p++) size += encodeRow(row + p, width, c, file + size);
    }
    if (paletteSize > 0) {
        // Other programs look for the marker; our reader takes the last 768 bytes.
        file[size] = 0x0C;
        for (int i = 0; i < 256; i++) memset(file + size + 1 + 3 * i, i, 3);
        size += paletteSize;
    }

    bool ok = writeFileAtomically(fileName, file, size, claim);
    ::free(file);
    return ok;
}
