#include <gtest/gtest.h>

#include <vector>

#include "scene/RectanglePacker.h"

namespace {

struct Placed {
    uint32_t x, y;
};

// Packs the sizes into 256 x 256; gives the positions in the order added.
std::vector<Placed> pack(std::initializer_list<std::pair<uint32_t, uint32_t>> sizes, uint32_t *usedW = nullptr,
                         uint32_t *usedH = nullptr) {
    RectanglePacker packer;
    for (auto s : sizes) packer.addRectangle(s.first, s.second);
    uint32_t w = 256, h = 256;
    EXPECT_TRUE(packer.assignCoords(w, h));
    if (usedW) *usedW = w;
    if (usedH) *usedH = h;
    std::vector<Placed> placed;
    for (unsigned i = 0; i < packer.rects.getCount(); i++) placed.push_back({packer.rects[i]->x, packer.rects[i]->y});
    return placed;
}

} // namespace

TEST(RectanglePacker, LargestAreaFirstBelowBeforeRight) {
    uint32_t w, h;
    std::vector<Placed> p = pack({{8, 8}, {16, 16}, {8, 16}}, &w, &h);
    EXPECT_EQ(p[1].x, 0u); EXPECT_EQ(p[1].y, 0u);  // 16 x 16 first
    EXPECT_EQ(p[2].x, 0u); EXPECT_EQ(p[2].y, 16u); // 8 x 16 below it
    EXPECT_EQ(p[0].x, 0u); EXPECT_EQ(p[0].y, 32u); // 8 x 8 below that
    EXPECT_EQ(w, 16u);
    EXPECT_EQ(h, 40u);
}

TEST(RectanglePacker, EqualAreasKeepTheQuicksortOrder) {
    // P, Q, R of equal area then S: the partition leaves S, P, R, Q.
    std::vector<Placed> p = pack({{8, 8}, {8, 8}, {8, 8}, {16, 16}});
    EXPECT_EQ(p[3].y, 0u);  // S
    EXPECT_EQ(p[0].y, 16u); // P
    EXPECT_EQ(p[2].y, 24u); // R
    EXPECT_EQ(p[1].y, 32u); // Q
    for (const Placed &q : p) EXPECT_EQ(q.x, 0u);
}

TEST(RectanglePacker, FallsBackToTheRightWhenBelowIsFull) {
    // Below the 200-high rectangle stays 56; a 64-high one goes right of it.
    std::vector<Placed> p = pack({{8, 200}, {8, 64}, {8, 48}});
    EXPECT_EQ(p[1].x, 8u); EXPECT_EQ(p[1].y, 0u);
    EXPECT_EQ(p[2].x, 0u); EXPECT_EQ(p[2].y, 200u);
}

TEST(RectanglePacker, ExactFitRefusalAndNoRectangles) {
    RectanglePacker exact;
    exact.addRectangle(256, 256);
    uint32_t w = 256, h = 256;
    EXPECT_TRUE(exact.assignCoords(w, h));
    EXPECT_EQ(w, 256u);
    EXPECT_EQ(h, 256u);

    RectanglePacker wide;
    wide.addRectangle(264, 8);
    w = h = 256;
    EXPECT_FALSE(wide.assignCoords(w, h));

    // Fits alone, but not beside a full-size one.
    RectanglePacker full;
    full.addRectangle(256, 256);
    full.addRectangle(8, 8);
    w = h = 256;
    EXPECT_FALSE(full.assignCoords(w, h));
    EXPECT_EQ(full.rects[0]->x, 0u);

    RectanglePacker none;
    w = h = 256;
    EXPECT_TRUE(none.assignCoords(w, h));
    EXPECT_EQ(w, 0u);
    EXPECT_EQ(h, 0u);
}
