#include "tools/scenegen/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <cstring>

namespace {

const int ATLAS_SIZE = 512;
const int CELLS = 16; // 16 x 16 cells, one per byte value
const int CELL = ATLAS_SIZE / CELLS;
const int PIXEL_SIZE = 26; // ascender to descender fits one cell
const int PEN_INSET = 2;   // room for glyphs that reach left of their pen position

// The overlay draws characters 0.045 of the window wide and 0.07 high; on a
// 4:3 window a cell of CELL texels high is then this many texels wide.
const float NOMINAL_WIDTH = CELL * (0.045f * 4.0f) / (0.07f * 3.0f);

bool isControl(int byte) { return byte < 32 || (byte >= 127 && byte < 160); }

// Copies a rendered glyph into its cell, clipped to the cell.
void blit(unsigned char *pixels, const FT_Bitmap &bitmap, int cellX, int cellY, int left, int top) {
    for (unsigned row = 0; row < bitmap.rows; row++) {
        int y = top + (int)row;
        if (y < 0 || y >= CELL) continue;
        for (unsigned col = 0; col < bitmap.width; col++) {
            int x = left + (int)col;
            if (x < 0 || x >= CELL) continue;
            unsigned char value = bitmap.buffer[row * bitmap.pitch + col];
            pixels[((size_t)(cellY + y) * ATLAS_SIZE + cellX + x) * 4 + 3] = value;
        }
    }
}

} // namespace

bool buildFontAtlas(const char *fontPath, BitmapFont &font, Image &atlas) {
    FT_Library library;
    if (FT_Init_FreeType(&library)) return false;
    FT_Face face;
    if (FT_New_Face(library, fontPath, 0, &face)) {
        FT_Done_FreeType(library);
        return false;
    }
    if (FT_Set_Pixel_Sizes(face, 0, PIXEL_SIZE)) {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return false;
    }
    int ascender = (int)(face->size->metrics.ascender >> 6);
    int descender = (int)(-face->size->metrics.descender >> 6);
    int baseline = (CELL - (ascender + descender)) / 2 + ascender;

    size_t bytes = (size_t)ATLAS_SIZE * ATLAS_SIZE * 4;
    unsigned char *pixels = (unsigned char *)malloc(bytes);
    // White everywhere, so filtering at glyph edges never pulls in dark colour.
    for (size_t i = 0; i < bytes; i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = 0;
    }
    memset(font.glyphs, 0, sizeof(font.glyphs));
    bool ok = true;
    for (int byte = 0; byte < BitmapFont::GLYPH_COUNT && ok; byte++) {
        if (isControl(byte)) continue;
        int cellX = (byte % CELLS) * CELL, cellY = (byte / CELLS) * CELL;
        // Latin-1 bytes are their own Unicode code points.
        if (FT_Load_Char(face, (FT_ULong)byte, FT_LOAD_RENDER)) {
            ok = false;
            break;
        }
        FT_GlyphSlot slot = face->glyph;
        int advance = (int)(slot->advance.x >> 6);
        if (advance > CELL - PEN_INSET) advance = CELL - PEN_INSET;
        blit(pixels, slot->bitmap, cellX, cellY, PEN_INSET + slot->bitmap_left, baseline - slot->bitmap_top);
        Glyph &g = font.glyphs[byte];
        g.left = (float)(cellX + PEN_INSET) / ATLAS_SIZE;
        g.top = (float)cellY / ATLAS_SIZE;
        g.right = (float)(cellX + PEN_INSET + advance) / ATLAS_SIZE;
        g.bottom = (float)(cellY + CELL) / ATLAS_SIZE;
        g.advance = advance / NOMINAL_WIDTH;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!ok) {
        free(pixels);
        return false;
    }
    atlas.loadFromMemory(pixels, ATLAS_SIZE, ATLAS_SIZE, FORMAT_RGBA8, true, false);
    return true;
}
