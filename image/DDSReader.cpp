#include "image/Image.h"

#include "image/Bytes.h"
#include "image/DDSHeader.h"
#include "image/ImageFile.h"
#include "image/ImageSize.h"

#include <cstdlib>
#include <cstring>

namespace {

FORMAT selectFormat(const unsigned char *header) {
    switch (readLE32(header + dds::PF_FOURCC)) {
    case fourCC('D', 'X', 'T', '1'): return FORMAT_DXT1;
    case fourCC('A', 'T', 'I', '2'): return FORMAT_ATI2;
    case fourCC('D', 'X', 'T', '3'): return FORMAT_DXT3;
    case fourCC('D', 'X', 'T', '5'): return FORMAT_DXT5;
    }
    switch (readLE32(header + dds::PF_BITS)) {
    case 8: return FORMAT_I8;
    case 16:
        // 5:6:5 colour is told from 16-bit luminance by its masks.
        if (readLE32(header + dds::PF_RED_MASK) == 0xF800 && readLE32(header + dds::PF_GREEN_MASK) == 0x07E0 &&
            readLE32(header + dds::PF_BLUE_MASK) == 0x001F) {
            return FORMAT_RGB565;
        }
        return readLE32(header + dds::PF_ALPHA_MASK) ? FORMAT_IA8 : FORMAT_I16;
    case 24: return FORMAT_RGB8;
    case 32: return FORMAT_RGBA8;
    }
    return FORMAT_NONE;
}

} // namespace

bool Image::loadDDS(const char *fileName, bool rgbOrder, bool useMipMaps) {
    return parseFile(fileName, [&](const unsigned char *data, size_t size) {
        return readDDS(data, size, rgbOrder, useMipMaps);
    });
}

bool Image::readDDS(const unsigned char *data, size_t size, bool rgbOrder, bool useMipMaps) {
    if (size < dds::HEADER_SIZE || memcmp(data, "DDS ", 4) != 0) return false;
    int64_t fileHeight = int32_t(readLE32(data + dds::HEIGHT));
    int64_t fileWidth = int32_t(readLE32(data + dds::WIDTH));
    FORMAT fileFormat = selectFormat(data);
    if (!isReadableSize(fileWidth, fileHeight, fileFormat)) return false;

    free();
    width = int(fileWidth);
    height = int(fileHeight);
    // The levels the file says it stores, at most the complete chain. For an
    // uncompressed image the room of the complete chain is still reserved,
    // so that createMipMaps can fill in what the file lacks.
    uint32_t fileCount = readLE32(data + dds::MIPMAP_COUNT);
    uint32_t fullCount = uint32_t(getMipMapCountFromDimensions());
    nMipMaps = fileCount > 0 && useMipMaps ? int(fileCount < fullCount ? fileCount : fullCount) : 1;
    format = FORMAT_NONE;
    if (fileFormat == FORMAT_NONE) return false;

    // The first level must be in the file; the bytes of lower levels that a
    // cut-off file lacks read as zeros.
    size_t available = size - dds::HEADER_SIZE;
    if (mipMappedBytes(width, height, 0, 1, fileFormat) > available) return false;

    format = fileFormat;
    size_t n = getMipMappedSize(0, nMipMaps);
    size_t allocated = !isCompressedFormat(format) && useMipMaps ? getMipMappedSize(0, ALL_MIPMAPS) : n;
    pixels = static_cast<unsigned char *>(malloc(allocated));
    size_t copied = n < available ? n : available;
    memcpy(pixels, data + dds::HEADER_SIZE, copied);
    memset(pixels + copied, 0, allocated - copied);

    if (rgbOrder && (format == FORMAT_RGB8 || format == FORMAT_RGBA8)) {
        int c = getChannelCount(format);
        swapRedBlue(pixels, n / c, c);
    }
    return true;
}
