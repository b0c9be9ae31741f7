#pragma once

#include <cstdint>

// The outer rectangle of the next windowed window, from the saved placement
// (windowedLeft, windowedTop, windowedRight, windowedBottom). A placement the
// display cannot hold gives way to the default 800 by 600 at the origin,
// shrunk to the display: an empty or inverted rectangle, one wider or taller
// than the display's largest mode (or than windowLimit when the display
// tells no modes), or one whose corner lies further than windowLimit from
// the origin (off any screen, where window-system arithmetic could
// overflow). The saved values themselves are left alone; the window's own
// position events replace them.
void windowedRectangle(int &left, int &top, int &width, int &height);

// Gives the saved placement this size (each side 1 to windowLimit), keeping
// its corner when windowedRectangle would keep it and moving it to the
// origin otherwise, so that no sum overflows.
void setWindowedSize(int width, int height);

// The largest width and height among the display's modes; windowLimit
// for a display that tells none.
void largestDisplayMode(int64_t &width, int64_t &height);

// No window system the program runs on makes a window side longer than this.
constexpr int windowLimit = 16384;
