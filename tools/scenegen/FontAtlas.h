#pragma once

#include "image/Image.h"
#include "text/BitmapFont.h"

// Rasterises bytes 0 to 255 of a TrueType font (read as Latin-1) into a
// square RGBA8 atlas, white with the glyph coverage in alpha, and fills the
// glyph table to match. Control bytes (0 to 31 and 127 to 159) get an empty
// glyph with advance 0. Advances are in units of the nominal character width
// the overlay draws with. False when the font cannot be read.
bool buildFontAtlas(const char *fontPath, BitmapFont &font, Image &atlas);
