#pragma once

#include <cstddef>

#include "foundation/FileData.h"

// Reads the whole file and hands its bytes to parse(data, size); false when
// the file cannot be read or parse refuses it.
template <typename Parse>
bool parseFile(const char *fileName, Parse parse) {
    FileData file;
    if (!readFile(fileName, file)) return false;
    bool ok = parse(file.data, file.size);
    releaseFile(file);
    return ok;
}

// Copies height rows of width pixels of c bytes, stored top row first, into
// file rows of stride bytes stored bottom row first with blue first (as TGA
// and BMP keep them); rgbOrder tells whether the source has red first.
void storeRowsBottomUpBGR(unsigned char *rows, size_t stride, const unsigned char *pixels,
                          int width, int height, int c, bool rgbOrder);

// Case-insensitive test of the text from the last '.' of a name.
bool hasExtension(const char *fileName, const char *extension);
