/*
 * Writes an Image's pixels, with the levels it holds, as a DDS file. saveDDS turns down formats
 * that isWritable rejects, then builds header and pixel data in one zeroed buffer, with
 * writePixelFormat filling in the part that describes the pixels. The buffer goes to
 * writeFileAtomically in a single call, and the Image itself is left unchanged.
 */
#include "image/Image.h"

#include "foundation/AtomicFile.h"
#include "image/Bytes.h"
#include "image/DDSHeader.h"
#include "image/ImageFile.h"

#include <cstdlib>
#include <cstring>

namespace {

bool isWritable(FORMAT format) {
    return isPlainFormat(format) || format == FORMAT_RGB565 || isCompressedFormat(format);
}

uint32_t compressedFourCC(FORMAT format) {
    switch (format) {
    case FORMAT_DXT1: return fourCC('D', 'X', 'T', '1');
    case FORMAT_DXT3: return fourCC('D', 'X', 'T', '3');
    case FORMAT_DXT5: return fourCC('D', 'X', 'T', '5');
    // Reached only for compressed formats, so whatever is not DXT1, DXT3 or DXT5 is tagged ATI2.
    default: return fourCC('A', 'T', 'I', '2');
    }
}

void writePixelFormat(unsigned char *h, FORMAT format) {
    using namespace dds;
    writeLE32(h + PF_SIZE, 32);
    if (isCompressedFormat(format)) {
        writeLE32(h + PF_FLAGS, PF_FOURCC_FLAG);
        writeLE32(h + PF_FOURCC, compressedFourCC(format));
        return;
    }
    if (format == FORMAT_RGB565) {
        // Described as it is stored, 16 bits with 5:6:5 masks, so that other
        // programs read the colours right.
        writeLE32(h + PF_FLAGS, PF_RGB);
        writeLE32(h + PF_BITS, 16);
        writeLE32(h + PF_RED_MASK, 0xF800);
        writeLE32(h + PF_GREEN_MASK, 0x07E0);
        writeLE32(h + PF_BLUE_MASK, 0x001F);
        return;
    }
    // Indexed by channel count: two channels give luminance with alpha, three give plain RGB.
    static const uint32_t flags[] = {0, PF_LUMINANCE, PF_LUMINANCE | PF_ALPHAPIXELS, PF_RGB, PF_RGB | PF_ALPHAPIXELS};
    int c = getChannelCount(format);
    writeLE32(h + PF_FLAGS, flags[c]);
    writeLE32(h + PF_BITS, 8 * c);
    if (c >= 3) {
        writeLE32(h + PF_RED_MASK, 0xFF0000);
        writeLE32(h + PF_GREEN_MASK, 0xFF00);
        writeLE32(h + PF_BLUE_MASK, 0xFF);
        writeLE32(h + PF_ALPHA_MASK, 0xFF000000);
    } else {
        writeLE32(h + PF_RED_MASK, 0xFF);
        // With 16 bits per pixel, a nonzero alpha mask is what makes selectFormat in the reader
        // choose IA8 over I16.
        writeLE32(h + PF_ALPHA_MASK, c == 2 ? 0xFF00 : 0);
    }
}

} // namespace

bool Image::saveDDS(const char *fileName, bool rgbOrder, bool claim) {
    using namespace dds;
    if (!isWritable(format) || !pixels) return false;

    // An Image straight from the TGA, BMP or PCX reader counts 0 levels but holds one.
    int levels = nMipMaps > 0 ? nMipMaps : 1;
    size_t n = getMipMappedSize(0, levels);
    // Zeroed because header fields that are not written below, such as the pitch, must read as 0.
    unsigned char *file = static_cast<unsigned char *>(calloc(HEADER_SIZE + n, 1));
    bool chain = levels > 1;
    memcpy(file + MAGIC, "DDS ", 4);
    writeLE32(file + SIZE, 124);
    writeLE32(file + FLAGS, FLAGS_REQUIRED | (chain ? FLAGS_MIPMAPCOUNT : 0));
    writeLE32(file + HEIGHT, height);
    writeLE32(file + WIDTH, width);
    // A single level is stored as 0, which readDDS takes as one level.
    writeLE32(file + MIPMAP_COUNT, chain ? levels : 0);
    writePixelFormat(file, format);
    writeLE32(file + CAPS1, CAPS_TEXTURE | (chain ? CAPS_MIPMAP : 0));

    // The file holds blue first; the swap is made on the copy.
    unsigned char *data = file + HEADER_SIZE;
    memcpy(data, pixels, n);
    if (rgbOrder && (format == FORMAT_RGB8 || format == FORMAT_RGBA8)) {
        int c = getChannelCount(format);
        // n spans all levels, so one pass swaps the whole chain.
        swapRedBlue(data, n / c, c);
    }
    bool ok = writeFileAtomically(fileName, file, HEADER_SIZE + n, claim);
    ::free(file);
    return ok;
}
