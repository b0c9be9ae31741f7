#pragma once

// Where one character's image lies in the font texture and how wide it is;
// the same 20 bytes in a font file.
struct Glyph {
    float left, top;     // texture coordinates of the upper-left corner
    float right, bottom; // texture coordinates of the lower-right corner
    float advance;       // width, in units of the nominal character width
};
