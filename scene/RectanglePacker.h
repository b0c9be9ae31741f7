#pragma once

#include <cstdint>

#include "foundation/Array.h"

struct PackRect {
    uint32_t x, y;          // top-left texel, set by packing
    uint32_t width, height; // size in texels, set when added
};

// A node of the packing tree: an inner node has two children, a leaf owns the
// free area it stands for.
struct PackNode {
    PackNode *left;  // the area below the placed rectangle
    PackNode *right; // the area to its right
    PackRect *rect;  // free area of a leaf, null in an inner node
};

// Places rectangles in an area, largest area first, each in the first free
// leaf of a depth-first search that fits it. The result depends only on the
// sizes and the order they were added in.
class RectanglePacker {
public:
    RectanglePacker() {}
    ~RectanglePacker();

    RectanglePacker(const RectanglePacker &) = delete;
    RectanglePacker &operator=(const RectanglePacker &) = delete;

    void addRectangle(uint32_t width, uint32_t height);

    // On entry width and height give the area to pack into. True when every
    // rectangle was placed; width and height then hold the extent used (the
    // largest x + width and y + height, 0 and 0 without rectangles). On
    // false the rectangles placed so far keep their positions.
    bool assignCoords(uint32_t &width, uint32_t &height);

    Array<PackRect *> rects; // owned, in the order they were added
};
