#pragma once

#include "foundation/Array.h"
#include "text/BitmapFont.h"

// One row of a text wrapped to a width: the characters from start, length of them.
struct TextRow {
    unsigned start;
    unsigned length;
};

// Splits the first length characters of text into rows no wider than width
// at charWidth per unit of advance. With atBlanks a row ends at the last
// blank that still fits, which no row shows; a word longer than a row, or
// every row without atBlanks, breaks where the next character would not fit.
// Each row holds at least one character, so nothing is lost; an empty text
// is one empty row.
void wrapText(const BitmapFont &font, const char *text, unsigned length, float charWidth, float width, bool atBlanks,
              Array<TextRow> &rows);
