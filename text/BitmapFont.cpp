/*
 * Keeps the font file and the table in one layout: the glyphs are read and written as raw memory,
 * which the two static asserts guard.
 */
#include "text/BitmapFont.h"

#include "foundation/AtomicFile.h"
#include "foundation/FileData.h"

#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "font files are read as they lie in memory");
static_assert(sizeof(Glyph) == 20, "a glyph is five floats, as in the file");

BitmapFont::BitmapFont() {
    memset(glyphs, 0, sizeof(glyphs));
}

bool BitmapFont::loadFromFile(const char *fileName) {
    FILE *file = openRegularFile(fileName);
    if (!file) return false;
    bool loaded = loadFromStream(file);
    fclose(file);
    return loaded;
}

bool BitmapFont::loadFromStream(FILE *file) {
    unsigned char header[4];
    Glyph table[GLYPH_COUNT];
    // Both reads must succeed before the member table is touched, so a short file leaves the old
    // glyphs.
    if (fread(header, sizeof(header), 1, file) != 1 || fread(table, sizeof(table), 1, file) != 1) return false;
    memcpy(glyphs, table, sizeof(glyphs));
    return true;
}

bool BitmapFont::saveToFile(const char *fileName) const {
    AtomicFile file;
    // The reader ignores the header field.
    const unsigned char header[4] = {0, 0, 0, 0};
    // The chain stops at the first failure, so commit runs only after both writes succeeded.
    return file.open(fileName) && file.write(header, sizeof(header)) && file.write(glyphs, sizeof(glyphs)) &&
           file.commit();
}

float BitmapFont::getStringWidth(const char *str, int length) const {
    float width = 0;
    // The terminator is tested first: "ab" with length 5 adds two advances.
    for (int i = 0; str[i] && (length < 0 || i < length); i++) width += getGlyph(str[i]).advance;
    return width;
}
