#pragma once

#include "image/Format.h"

#include <cstddef>

// Mipmap modes of loadImage. Any value above MIPMAPS_NONE asks the readers
// to reserve room for a complete chain.
enum {
    MIPMAPS_NONE = 0,     // one level, dimensions as in the file
    MIPMAPS_ALLOCATE = 1, // power-of-two dimensions, room for the whole chain
    MIPMAPS_GENERATE = 2, // as ALLOCATE, then the levels below 0 are filtered
};

// Methods of Image::resize.
enum {
    RESIZE_NEAREST = 0,
    RESIZE_BILINEAR = 1,
    RESIZE_BICUBIC = 2,
};

// Passing this as a level count means "down to 1x1".
const int ALL_MIPMAPS = 0x7FFFFFFF;

// Bit-level approximation of 1 / sqrt(x) for a positive x, one Newton step.
float fastInvSqrt(float x);

// One two-dimensional picture with all its mip levels in a single malloc'd
// block, level 0 first, rows top down, no padding. The channel order of 8-bit
// colour is not recorded: every reader, writer and conversion takes rgbOrder
// (true: red first, false: blue first) and callers keep to one choice.
class Image;

// The alpha byte a texel must exceed to pass an alpha test at cutoff (0..1):
// alpha / 255 > cutoff.
int alphaCutoffByte(float cutoff);

// One level's getAlphaCoverage in words: "level 2: 128 x 128, 5120 of 16384
// texels above 0.5 (31.25%)". False, text untouched, without 8-bit alpha or
// past the last level.
bool describeAlphaCoverage(const Image &image, int level, float cutoff, char *text, size_t size);

class Image {
public:
    Image();
    ~Image();
    Image(const Image &) = delete;
    Image &operator=(const Image &) = delete;

    // Releases the block when owned; the Image becomes an owner again.
    void free();
    // free(), then no size, no levels and FORMAT_NONE.
    void clear();

    // Takes a block that already holds the levels described (from malloc when
    // ownsPixels). Returns the number of levels: the full chain when
    // mipMapped, else 1.
    int loadFromMemory(unsigned char *pixels, int width, int height, FORMAT format, bool ownsPixels, bool mipMapped);

    unsigned char *getPixels() const { return pixels; }
    // First byte of a level; null past the last one.
    unsigned char *getPixels(int level) const;
    int getWidth(int level = 0) const;
    int getHeight(int level = 0) const;
    int getMipMapCount() const { return nMipMaps; }
    FORMAT getFormat() const { return format; }
    bool getOwnsPixels() const { return ownsPixels; }

    // Levels of a full chain: how often max(width, height) halves before 0.
    int getMipMapCountFromDimensions() const;
    // Bytes of nLevels levels from firstLevel in format (FORMAT_NONE: the
    // Image's own). getMipMappedSize(0, level) is the offset of a level.
    unsigned getMipMappedSize(int firstLevel = 0, int nLevels = ALL_MIPMAPS, FORMAT format = FORMAT_NONE) const;
    unsigned getPixelCount(int firstLevel = 0, int nLevels = ALL_MIPMAPS) const;

    // Loading by extension (.dds, .tga, .bmp, .pcx, any case), then
    // power-of-two sizes and mip levels as mipMapMode asks.
    bool loadImage(const char *fileName, bool rgbOrder, int mipMapMode);

    // File readers. A reader refuses what it cannot read and never reads or
    // writes outside its buffers. useMipMaps reserves room for a full chain.
    bool loadDDS(const char *fileName, bool rgbOrder, bool useMipMaps);
    bool loadTGA(const char *fileName, bool rgbOrder, bool useMipMaps);
    bool loadBMP(const char *fileName, bool rgbOrder, bool useMipMaps);
    bool loadPCX(const char *fileName, bool rgbOrder, bool useMipMaps);

    // The same readers over a file's bytes in memory.
    bool readDDS(const unsigned char *data, size_t size, bool rgbOrder, bool useMipMaps);
    bool readTGA(const unsigned char *data, size_t size, bool rgbOrder, bool useMipMaps);
    bool readBMP(const unsigned char *data, size_t size, bool rgbOrder, bool useMipMaps);
    bool readPCX(const unsigned char *data, size_t size, bool rgbOrder, bool useMipMaps);

    // Writers; rgbOrder says in which order the Image's colour bytes are. A
    // format the writer cannot hold gives false and no file. The file is
    // written as an AtomicFile: one that cannot be written whole gives false
    // with the reason in errno, and leaves no part of it and any earlier
    // file of that name as it was. With claim the file takes only a name
    // nothing has, at the moment it is whole (EEXIST otherwise). The Image
    // is left as it was.
    bool saveImage(const char *fileName, bool rgbOrder, bool claim = false);
    bool saveDDS(const char *fileName, bool rgbOrder, bool claim = false);
    bool saveTGA(const char *fileName, bool rgbOrder, bool claim = false);
    bool saveBMP(const char *fileName, bool rgbOrder, bool claim = false);
    bool savePCX(const char *fileName, bool rgbOrder, bool claim = false);

    // In-place transforms; false (Image unchanged) for formats they do not take.
    // Fills every level below 0 by 2x2 box filtering, growing the block to a
    // full chain when there is only one level.
    bool createMipMaps();
    // createMipMaps, then each level's alpha scaled so that the share of its
    // texels whose alpha passes cutoff (alpha / 255 > cutoff, cutoff 0..1) is
    // that of level 0, to the nearest texel. IA8 and RGBA8 only.
    bool createCoverageMipMaps(float cutoff);
    // Share (0..1) of a level's texels whose alpha / 255 is above cutoff;
    // -1 without 8-bit alpha (IA8, RGBA8) or past the last level.
    double getAlphaCoverage(int level, float cutoff) const;
    // DXT1 and ATI2 to RGB8, DXT3 and DXT5 to RGBA8; other formats untouched.
    bool decompress(bool rgbOrder);
    // RGB8 or RGBA8, every level, to DXT1 (alpha dropped), DXT3 or DXT5.
    // With an alphaCutoff of 0 to 1 every texel's alpha stays on its side of
    // it, so that an alpha test at the cut-off passes the texels it passed
    // before; without one alpha is only kept nearest. False (Image
    // unchanged) for other formats.
    bool compress(FORMAT target, bool rgbOrder, float alphaCutoff = -1.0f);
    // Rescales level 0 of an 8-bit image; lower levels are dropped.
    bool resize(int newWidth, int newHeight, int method);
    // I8 height map to RGB8 normals (RGBA8 with the height kept in alpha).
    bool toNormalMap(bool rgbOrder, bool keepHeight);
    // RGB8 / RGBA8 to I8; shrink gives the spare bytes back.
    bool toGrayScale(bool rgbOrder, bool shrink);

private:
    // Replaces the contents by a first level of the given size and format,
    // left for the reader to fill, and zeroed room for the rest of the chain
    // when useMipMaps. nMipMaps is 0 until the reader sets it.
    void startFirstLevel(int newWidth, int newHeight, FORMAT newFormat, bool useMipMaps);

    unsigned char *pixels;
    int width;
    int height;
    int nMipMaps;
    FORMAT format;
    bool ownsPixels;
};
