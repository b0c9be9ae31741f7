/*
 * Tests how quad edge lengths become texel counts, how the resulting rectangles are packed into
 * one lightmap, and which coordinates the vertices then get. addQuadBatch builds quads of known
 * size, assignLightmapCoords widens the vertices and fills the layout, and coordOf reads the new
 * pair back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "scene/LightmapCoords.h"

namespace {

// Appends a batch of quads with 20-byte vertices and 16-bit indices in groups
// of six; quad q has edges along x and y of the given lengths.
void addQuadBatch(Model &model, std::initializer_list<std::pair<float, float>> edges) {
    ModelBatch *batch = model.newBatch();
    model.batches.add(batch);
    uint32_t nQuads = uint32_t(edges.size());
    batch->nVertices = 4 * nQuads;
    batch->vertexSize = 20;
    batch->nIndices = 6 * nQuads;
    batch->indexSize = 2;
    batch->attributes.add({ATT_VERTEX, ATT_FLOAT, 3, 0, 0});
    batch->attributes.add({ATT_TEXCOORD, ATT_FLOAT, 2, 12, 0});
    batch->vertices = static_cast<unsigned char *>(calloc(batch->nVertices, 20));
    batch->indices = static_cast<unsigned char *>(malloc(batch->nIndices * 2));
    uint32_t q = 0;
    for (auto e : edges) {
        float corners[4][3] = {{0, 0, 5}, {e.first, 0, 5}, {e.first, e.second, 5}, {0, e.second, 5}};
        for (int c = 0; c < 4; c++) memcpy(batch->vertices + (4 * q + c) * 20, corners[c], 12);
        uint16_t idx[6] = {uint16_t(4 * q), uint16_t(4 * q + 1), uint16_t(4 * q + 2),
                           uint16_t(4 * q + 2), uint16_t(4 * q + 1), uint16_t(4 * q + 3)};
        memcpy(batch->indices + 12 * q, idx, sizeof(idx));
        q++;
    }
}

// Valid only after the pass has run: it reads the two floats appended behind the 20 original
// bytes.
void coordOf(const ModelBatch &batch, uint32_t vertex, float uv[2]) {
    memcpy(uv, batch.vertices + vertex * batch.vertexSize + 20, 8);
}

} // namespace

TEST(LightmapCoords, TexelSizeRule) {
    const struct {
        float length;
        uint32_t texels;
    } cases[] = {
        {0, 8}, {100, 8}, {215, 8}, {216, 16}, {300, 16}, {359, 16}, {360, 24}, {4608, 256},
        {1e30f, 65536}, {-5, 8},
    };
    // The table fits length / 144 rounded to nearest, halves up, times 8 and at least 8: 215 gives
    // 1.49 and so 8 texels, 216 gives 1.5 and so 16. A huge length stops at 65536.
    for (auto c : cases) EXPECT_EQ(lightmapTexels(c.length), c.texels) << c.length;
}

TEST(LightmapCoords, CornersGetTexelCentresOfTheirRectangle) {
    Model model;
    // Rectangles 16x16, 8x8 then 8x16: packed 16x16 (0,0), 8x16 (0,16), 8x8 (0,32).
    addQuadBatch(model, {{300, 300}, {100, 100}});
    addQuadBatch(model, {{100, 300}});
    LightmapLayout layout;
    ASSERT_TRUE(assignLightmapCoords(model, &layout));

    // Rectangles are listed in the order of the quads, not of packing: index 2 is the second
    // batch's quad, though it is placed before index 1.
    ASSERT_EQ(layout.rects.getCount(), 3u);
    EXPECT_EQ(layout.rects[2].y, 16u);
    EXPECT_EQ(layout.rects[2].width, 8u);
    EXPECT_EQ(layout.rects[2].height, 16u);
    EXPECT_EQ(layout.rects[1].y, 32u);
    // Extent 16 x 40 rounds up to 16 x 64.
    EXPECT_EQ(layout.width, 16u);
    EXPECT_EQ(layout.height, 64u);

    const ModelBatch &second = *model.batches[1];
    EXPECT_EQ(second.vertexSize, 28u);
    float uv[2];
    // Half a texel in from each edge: x runs from 0.5 to 7.5 of 16, y from 16 + 0.5 to 16 + 15.5
    // of 64. Dividing these by powers of two is exact, so the floats can be compared for equality.
    const float expected[4][2] = {{0.5f / 16, 16.5f / 64}, {7.5f / 16, 16.5f / 64}, {7.5f / 16, 31.5f / 64},
                                  {0.5f / 16, 31.5f / 64}};
    for (int c = 0; c < 4; c++) {
        coordOf(second, c, uv);
        EXPECT_EQ(uv[0], expected[c][0]) << c;
        EXPECT_EQ(uv[1], expected[c][1]) << c;
    }
    // Positions are untouched by the pass.
    float x1;
    memcpy(&x1, second.vertices + 28, 4);
    EXPECT_EQ(x1, 100.0f);
}

TEST(LightmapCoords, RefusesWhatDoesNotFitAndSkipsUnindexedBatches) {
    Model tooBig;
    // 4752 / 144 = 33 gives 264 texels, one step past the 256 of length 4608.
    addQuadBatch(tooBig, {{4752, 100}});
    EXPECT_FALSE(assignLightmapCoords(tooBig));

    Model unindexed;
    ModelBatch *batch = unindexed.newBatch();
    unindexed.batches.add(batch);
    LightmapLayout layout;
    ASSERT_TRUE(assignLightmapCoords(unindexed, &layout));
    EXPECT_EQ(layout.rects.getCount(), 0u);
    EXPECT_EQ(layout.width, 1u);
    EXPECT_EQ(layout.height, 1u);
    // The pass adds its coordinate attribute even where it finds no quads.
    EXPECT_EQ(batch->attributes.getCount(), 1u);
}
