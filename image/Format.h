#pragma once

// Pixel formats of an Image. The values are stored and compared as integers,
// and ranges of them are tested, so the order is fixed.
enum FORMAT {
    FORMAT_NONE = 0,

    // Plain 8-bit formats
    FORMAT_I8 = 1,
    FORMAT_IA8 = 2,
    FORMAT_RGB8 = 3,
    FORMAT_RGBA8 = 4,

    // 16-bit unsigned integer formats
    FORMAT_I16 = 5,
    FORMAT_IA16 = 6,
    FORMAT_RGB16 = 7,
    FORMAT_RGBA16 = 8,

    // Half floats
    FORMAT_I16F = 9,
    FORMAT_IA16F = 10,
    FORMAT_RGB16F = 11,
    FORMAT_RGBA16F = 12,

    // 32-bit floats
    FORMAT_I32F = 13,
    FORMAT_IA32F = 14,
    FORMAT_RGB32F = 15,
    FORMAT_RGBA32F = 16,

    // Packed 5:6:5, red in the top bits
    FORMAT_RGB565 = 17,

    // Block-compressed, 4x4 pixels per block
    FORMAT_DXT1 = 18,
    FORMAT_DXT3 = 19,
    FORMAT_DXT5 = 20,
    FORMAT_ATI2 = 21,

    // Single-channel depth formats; only the size computations know them
    FORMAT_D16 = 22,
    FORMAT_D24 = 23,
};

// Any value outside FORMAT_I8..FORMAT_D24 has 0 channels and 0 bytes.
int getChannelCount(FORMAT format);
// Bytes of one pixel of an uncompressed format; 0 for compressed ones.
int getBytesPerPixel(FORMAT format);
// Bytes of one 4x4 block: 8 for DXT1, 16 for the other compressed formats, else 0.
int getBytesPerBlock(FORMAT format);

inline bool isCompressedFormat(FORMAT format) { return format >= FORMAT_DXT1 && format <= FORMAT_ATI2; }
inline bool isFloatFormat(FORMAT format) { return format >= FORMAT_I16F && format <= FORMAT_RGBA32F; }
inline bool isPlainFormat(FORMAT format) { return format >= FORMAT_I8 && format <= FORMAT_RGBA8; }
