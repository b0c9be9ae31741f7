#pragma once

#include <cstdio>

#include "text/Glyph.h"

// The glyph table of a texture font, one glyph for each byte value. A font
// file is a 4-byte field the reader ignores and the 256 glyphs, 5124 bytes.
class BitmapFont {
public:
    static constexpr int GLYPH_COUNT = 256;
    static constexpr long FILE_SIZE = 4 + GLYPH_COUNT * sizeof(Glyph);

    BitmapFont();

    // False, and the table unchanged, when the file is not a regular file
    // that can be opened or is shorter than a whole table.
    bool loadFromFile(const char *fileName);
    // The same from an open stream positioned at the start of a font file.
    bool loadFromStream(FILE *file);
    // Writes the table as a font file; false (errno the reason) when the file
    // cannot be written whole, which then leaves any earlier file as it was.
    bool saveToFile(const char *fileName) const;

    Glyph getGlyph(char c) const { return glyphs[static_cast<unsigned char>(c)]; }

    // Sum of the advances of the first length characters, or of the whole
    // string when length is negative; never reads past the terminator.
    float getStringWidth(const char *str, int length) const;

    Glyph glyphs[GLYPH_COUNT];
};
