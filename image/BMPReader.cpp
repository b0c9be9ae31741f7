#include "image/Image.h"

#include "foundation/ErrorLog.h"
#include "image/Bytes.h"
#include "image/ImageFile.h"
#include "image/ImageSize.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const size_t FILE_HEADER_SIZE = 14;
const size_t MAX_PALETTE_ENTRIES = 256;

// Compression values of the information header.
enum { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

// How the pixels of one file are laid out, taken from its headers.
struct BMPLayout {
    int width, height;      // height positive; topDown tells the row order
    bool topDown;           // rows stored top first (negative height in the file)
    unsigned bits;          // bits per pixel: 1, 4, 8, 16, 24 or 32
    uint32_t masks[4];      // red, green, blue, alpha fields of 16- and 32-bit pixels
    size_t paletteStart;    // byte offset of the colour table
    size_t paletteEntries;  // colours in it
    size_t entrySize;       // bytes per colour: 4, or 3 in the 12-byte header form
    size_t pixelStart;      // byte offset of the first stored row
    size_t stride;          // bytes from one stored row to the next, padded to four
    FORMAT format;          // what the rows decode to
};

bool refuse(const char *reason) {
    char message[160];
    snprintf(message, sizeof message, "BMP file refused: %s", reason);
    addError(message);
    return false;
}

bool hasMasks(const uint32_t *masks, uint32_t red, uint32_t green, uint32_t blue) {
    return masks[0] == red && masks[1] == green && masks[2] == blue;
}

// The masks this reader decodes: 5:6:5 and 5:5:5 at 16 bits, blue-first
// 8:8:8 with or without alpha at 32 bits. Sets the format they decode to.
bool takeMasks(BMPLayout &l) {
    if (l.bits == 16 && l.masks[3] == 0 &&
        (hasMasks(l.masks, 0xF800, 0x07E0, 0x001F) || hasMasks(l.masks, 0x7C00, 0x03E0, 0x001F))) {
        l.format = FORMAT_RGB8;
        return true;
    }
    if (l.bits == 32 && hasMasks(l.masks, 0xFF0000, 0xFF00, 0xFF) && (l.masks[3] == 0 || l.masks[3] == 0xFF000000)) {
        l.format = l.masks[3] ? FORMAT_RGBA8 : FORMAT_RGB8;
        return true;
    }
    return false;
}

// Reads the headers; false, with the reason logged, for anything this
// reader cannot decode exactly.
bool readLayout(const unsigned char *data, size_t size, BMPLayout &l) {
    if (size < FILE_HEADER_SIZE + 4 || readLE16(data) != 0x4D42) return refuse("no BM signature");
    size_t headerSize = readLE32(data + 14);
    const unsigned char *h = data + FILE_HEADER_SIZE;
    if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124) {
        return refuse("unknown information header size");
    }
    if (size - FILE_HEADER_SIZE < headerSize) return refuse("headers cut off");

    int64_t fileWidth, fileHeight;
    unsigned compression = BI_RGB;
    size_t colours = 0;
    memset(l.masks, 0, sizeof l.masks);
    size_t tableStart = FILE_HEADER_SIZE + headerSize;
    if (headerSize == 12) {
        fileWidth = readLE16(h + 4);
        fileHeight = readLE16(h + 6);
        l.bits = readLE16(h + 10);
        l.entrySize = 3;
    } else {
        fileWidth = int32_t(readLE32(h + 4));
        fileHeight = int32_t(readLE32(h + 8));
        l.bits = readLE16(h + 14);
        compression = readLE32(h + 16);
        colours = readLE32(h + 32);
        l.entrySize = 4;
        if (compression == BI_BITFIELDS) {
            // The 40-byte form keeps its three masks after the header; the
            // longer forms hold them (and alpha from 56 bytes on) inside.
            const unsigned char *m = h + 40;
            if (headerSize == 40) {
                if (size - tableStart < 12) return refuse("colour masks cut off");
                tableStart += 12;
            }
            for (int i = 0; i < (headerSize >= 56 ? 4 : 3); i++) l.masks[i] = readLE32(m + 4 * i);
        }
    }
    l.topDown = fileHeight < 0;
    if (l.topDown) fileHeight = -fileHeight;

    if (compression == BI_RLE8 || compression == BI_RLE4) return refuse("run-length compression is not supported");
    if (compression == BI_BITFIELDS) {
        if (!takeMasks(l)) return refuse("colour masks other than 5:6:5, 5:5:5 and 8:8:8:8 are not supported");
    } else if (compression != BI_RGB) {
        return refuse("unknown compression");
    } else if (l.bits == 16) {
        // Uncompressed 16-bit pixels are 5:5:5.
        l.masks[0] = 0x7C00, l.masks[1] = 0x03E0, l.masks[2] = 0x001F;
        l.format = FORMAT_RGB8;
    } else if (l.bits == 1 || l.bits == 4 || l.bits == 8 || l.bits == 24) {
        l.format = FORMAT_RGB8;
    } else if (l.bits == 32) {
        // The fourth byte of an uncompressed 32-bit pixel is kept as alpha.
        l.format = FORMAT_RGBA8;
    } else {
        return refuse("unsupported bits per pixel");
    }
    if (!isReadableSize(fileWidth, fileHeight, l.format)) return refuse("unsupported picture size");
    l.width = int(fileWidth);
    l.height = int(fileHeight);

    // Indexed files carry colours used entries, all 2^bits when that is 0.
    l.paletteStart = tableStart;
    l.paletteEntries = 0;
    if (l.bits <= 8) {
        l.paletteEntries = colours ? colours : size_t(1) << l.bits;
        if (l.paletteEntries > MAX_PALETTE_ENTRIES) return refuse("more than 256 palette entries");
    }
    size_t paletteEnd = l.paletteStart + l.paletteEntries * l.entrySize;
    if (paletteEnd > size) return refuse("palette cut off");

    // The pixel offset says where the rows start; 0 is taken as right after
    // the palette, as some writers leave it.
    size_t offset = readLE32(data + 10);
    l.pixelStart = offset ? offset : paletteEnd;
    if (l.pixelStart < paletteEnd) return refuse("pixel data overlaps the headers");

    // Rows are padded to four bytes; a missing pad after the last row is forgiven.
    size_t rowBytes = (size_t(l.width) * l.bits + 7) / 8;
    l.stride = (rowBytes + 3) & ~size_t(3);
    if (size < l.pixelStart || size - l.pixelStart < l.stride * (l.height - 1) + rowBytes) {
        return refuse("pixel rows cut off");
    }
    return true;
}

// Expands a field of a 16-bit pixel to 0..255, scaled as other programs do.
unsigned char expandField(unsigned v, uint32_t mask) {
    unsigned shift = 0;
    while (!(mask >> shift & 1)) shift++;
    unsigned max = mask >> shift;
    return uint8_t(((v & mask) >> shift) * 255 / max);
}

// Decodes one stored row into width output pixels of c bytes, red first.
void decodeRow(const BMPLayout &l, const unsigned char *s, const unsigned char *palette, unsigned char *d, int c) {
    switch (l.bits) {
    case 1:
    case 4:
    case 8: {
        unsigned perByte = 8 / l.bits, mask = (1u << l.bits) - 1;
        for (int x = 0; x < l.width; x++, d += 3) {
            // The leftmost pixel is in the highest bits.
            unsigned shift = l.bits * (perByte - 1 - x % perByte);
            memcpy(d, palette + 3 * ((s[x / perByte] >> shift) & mask), 3);
        }
        break;
    }
    case 16:
        for (int x = 0; x < l.width; x++, s += 2, d += 3) {
            unsigned v = readLE16(s);
            for (int k = 0; k < 3; k++) d[k] = expandField(v, l.masks[k]);
        }
        break;
    default: // 24 and 32 bits, blue first
        for (int x = 0; x < l.width; x++, s += l.bits / 8, d += c) {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            if (c == 4) d[3] = s[3];
        }
        break;
    }
}

} // namespace

bool Image::loadBMP(const char *fileName, bool rgbOrder, bool useMipMaps) {
    return parseFile(fileName, [&](const unsigned char *data, size_t size) {
        return readBMP(data, size, rgbOrder, useMipMaps);
    });
}

bool Image::readBMP(const unsigned char *data, size_t size, bool rgbOrder, bool useMipMaps) {
    BMPLayout l;
    if (!readLayout(data, size, l)) return false;

    // The palette as red, green, blue; indices past its entries give black.
    unsigned char palette[3 * MAX_PALETTE_ENTRIES] = {};
    for (size_t i = 0; i < l.paletteEntries; i++) {
        const unsigned char *e = data + l.paletteStart + i * l.entrySize;
        palette[3 * i] = e[2];
        palette[3 * i + 1] = e[1];
        palette[3 * i + 2] = e[0];
    }

    startFirstLevel(l.width, l.height, l.format, useMipMaps);
    int c = getChannelCount(format);
    for (int row = 0; row < height; row++) {
        const unsigned char *s = data + l.pixelStart + l.stride * row;
        int y = l.topDown ? row : height - 1 - row;
        unsigned char *d = pixels + size_t(y) * width * c;
        decodeRow(l, s, palette, d, c);
        if (!rgbOrder) swapRedBlue(d, width, c);
    }
    return true;
}
