#include "scene/RectanglePacker.h"

namespace {

// Larger areas sort first. Areas are compared in 64 bits so that large
// rectangles cannot overflow the difference.
int compareAreas(PackRect *const *a, PackRect *const *b) {
    uint64_t areaA = uint64_t((*a)->width) * (*a)->height;
    uint64_t areaB = uint64_t((*b)->width) * (*b)->height;
    return areaB > areaA ? 1 : areaB < areaA ? -1 : 0;
}

PackNode *newLeaf(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    return new PackNode{nullptr, nullptr, new PackRect{x, y, width, height}};
}

void deleteTree(PackNode *node) {
    if (!node) return;
    deleteTree(node->left);
    deleteTree(node->right);
    delete node->rect;
    delete node;
}

// Places r in the first leaf under node that holds it, splitting that leaf
// into the area below r (as wide as r) and the area right of r (full height).
bool insert(PackNode *node, PackRect *r) {
    while (!node->rect) {
        if (insert(node->left, r)) return true;
        node = node->right;
    }
    PackRect *f = node->rect;
    if (r->width > f->width || r->height > f->height) return false;
    r->x = f->x;
    r->y = f->y;
    node->left = newLeaf(f->x, f->y + r->height, r->width, f->height - r->height);
    node->right = newLeaf(f->x + r->width, f->y, f->width - r->width, f->height);
    delete f;
    node->rect = nullptr;
    return true;
}

} // namespace

RectanglePacker::~RectanglePacker() {
    for (unsigned i = 0; i < rects.getCount(); i++) delete rects[i];
}

void RectanglePacker::addRectangle(uint32_t width, uint32_t height) {
    rects.add(new PackRect{0, 0, width, height});
}

bool RectanglePacker::assignCoords(uint32_t &width, uint32_t &height) {
    // Sorting a copy keeps rects in the order they were added.
    Array<PackRect *> sorted(rects);
    sorted.sort(compareAreas, 0, int(sorted.getCount()) - 1);

    PackNode *root = newLeaf(0, 0, width, height);
    width = height = 0;
    bool placed = true;
    for (unsigned i = 0; placed && i < sorted.getCount(); i++) {
        PackRect *r = sorted[i];
        placed = insert(root, r);
        if (placed) {
            if (r->x + r->width > width) width = r->x + r->width;
            if (r->y + r->height > height) height = r->y + r->height;
        }
    }
    deleteTree(root);
    return placed;
}
