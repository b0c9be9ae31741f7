// Writes a zero font and a font with simple glyphs into the folder given as
// the argument.
#include <string>

#include "text/BitmapFont.h"

int main(int argc, char **argv) {
    if (argc < 2) return 1;
    std::string dir = argv[1];
    BitmapFont zero;
    BitmapFont grid;
    for (int c = 0; c < BitmapFont::GLYPH_COUNT; c++) {
        float s = (c % 16) / 16.0f, t = (c / 16) / 16.0f;
        grid.glyphs[c] = Glyph{s, t, s + 1 / 16.0f, t + 1 / 16.0f, 0.5f};
    }
    return zero.saveToFile((dir + "/zero.font").c_str()) && grid.saveToFile((dir + "/grid.font").c_str()) ? 0 : 1;
}
