/*
 * Fills each row until the next character would overrun the width, then cuts it at a blank or at
 * the full width and goes on from there.
 */
#include "framework/TextRows.h"

void wrapText(const BitmapFont &font, const char *text, unsigned length, float charWidth, float width, bool atBlanks,
              Array<TextRow> &rows) {
    rows.clear();
    unsigned start = 0;
    do {
        float used = 0;
        // A blank equal to length means none was found.
        unsigned end = start, blank = length;
        while (end < length) {
            const float advance = font.getGlyph(text[end]).advance * charWidth;
            // The first character is taken even if it is too wide, or start would never advance.
            if (end > start && used + advance > width) break;
            if (text[end] == ' ') blank = end;
            used += advance;
            end++;
        }
        // A blank where the row is full ends it as well as one before.
        if (end < length && text[end] == ' ') blank = end;
        // With advances of 1 and width 3, "ab cd" stops at c with blank 2 and gives "ab" and "cd".
        // A blank at start is refused, since it would make an empty row.
        if (end < length && atBlanks && blank < length && blank > start) {
            rows.add(TextRow{start, blank - start});
            start = blank + 1;
        } else {
            rows.add(TextRow{start, end - start});
            start = end;
        }
    } while (start < length);
}
