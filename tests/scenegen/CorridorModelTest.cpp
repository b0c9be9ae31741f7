// The corridor model as the demo reads it: its record layout, its quads, and
// how its walls enclose the viewer and frame the fences and grates.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/scenegen/SceneData.h"

namespace {

class CorridorModel : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(model.loadFromFile(dataPath("Models/Corridor/Map.tmdl").c_str()));
        quads = sceneQuads(model);
    }

    Model model;
    std::vector<SceneQuad> quads;
};

TEST_F(CorridorModel, HasThreeIndexedBatchesOfPositionAndTextureCoordinate) {
    ASSERT_EQ(model.batches.getCount(), 3u);
    for (unsigned b = 0; b < 3; b++) {
        const ModelBatch &batch = *model.batches[b];
        SCOPED_TRACE(b);
        EXPECT_EQ(batch.vertexSize, 20u);
        EXPECT_EQ(batch.indexSize, 2u);
        EXPECT_EQ(batch.primitiveType, uint32_t(PRIM_TRIANGLES));
        ASSERT_EQ(batch.attributes.getCount(), 2u);
        const VertexAttribute &position = batch.attributes[0], &texCoord = batch.attributes[1];
        EXPECT_EQ(position.kind, uint32_t(ATT_VERTEX));
        EXPECT_EQ(position.type, uint32_t(ATT_FLOAT));
        EXPECT_EQ(position.size, 3u);
        EXPECT_EQ(position.offset, 0u);
        EXPECT_EQ(texCoord.kind, uint32_t(ATT_TEXCOORD));
        EXPECT_EQ(texCoord.type, uint32_t(ATT_FLOAT));
        EXPECT_EQ(texCoord.size, 2u);
        EXPECT_EQ(texCoord.offset, 12u);
        EXPECT_EQ(texCoord.unit, 0u);
        EXPECT_GT(batch.nIndices, 0u);
        EXPECT_EQ(batch.nIndices % 6, 0u);
    }
}

// The lightmap pass reads only the 1st, 2nd, 3rd and 6th index of a group,
// so the two triangles must be (0, 1, 2) and (0, 2, 5) of one rectangle.
TEST_F(CorridorModel, EveryGroupOfSixIsOneRectangle) {
    for (unsigned b = 0; b < model.batches.getCount(); b++) {
        const ModelBatch &batch = *model.batches[b];
        for (unsigned g = 0; g < batch.nIndices; g += 6) {
            SCOPED_TRACE(testing::Message() << "batch " << b << " group " << g / 6);
            EXPECT_EQ(batch.getIndex(g + 3), batch.getIndex(g));
            EXPECT_EQ(batch.getIndex(g + 4), batch.getIndex(g + 2));
        }
    }
    for (const SceneQuad &q : quads) {
        SCOPED_TRACE(testing::Message() << "batch " << q.batch << " quad " << q.group);
        EXPECT_NEAR(dot(q.edgeU(), q.edgeV()), 0, 1e-3f);
        vec3 fourth = q.p1 + q.edgeV() - q.p2;
        EXPECT_NEAR(length(fourth), 0, 1e-3f);
        EXPECT_GT(length(q.edgeU()), 0);
        EXPECT_GT(length(q.edgeV()), 0);
    }
}

// From points where a viewer can stand, every ray meets a wall, floor or
// ceiling (no gaps to the void) and meets its front face (back faces are
// culled, so a wall facing away would vanish).
TEST_F(CorridorModel, EnclosesTheViewerWithInwardFacingSurfaces) {
    const vec3 viewpoints[] = {
        {-500, -64, 0},   // the camera's start
        {-256, 0, 0},     // under the first ceiling grate
        {-256, 350, 0},   // inside its shaft
        {-256, 0, 368},   // in the alcove behind the first fence
        {544, 0, 0},      // in the narrow passage
        {832, -64, 200},  // the second hall
        {832, 0, -400},   // behind the last grate
    };
    const int rays = 400;
    for (const vec3 &origin : viewpoints) {
        SCOPED_TRACE(testing::Message() << "from " << origin.x << ", " << origin.y << ", " << origin.z);
        int escaped = 0, backFaces = 0;
        for (int i = 0; i < rays; i++) {
            // Evenly spread directions on the sphere.
            float y = 1 - 2 * (i + 0.5f) / rays, r = sqrtf(1 - y * y), a = i * 2.3999632f;
            vec3 dir{r * cosf(a), y, r * sinf(a)};
            float distance;
            int hit = firstHit(quads, origin, dir, &distance);
            if (hit < 0) escaped++;
            else if (dot(dir, quads[hit].normal()) >= 0) backFaces++;
        }
        EXPECT_EQ(escaped, 0);
        EXPECT_EQ(backFaces, 0);
    }
}

struct SeeThroughQuad {
    vec3 corner0, corner1, corner3;
    vec3 back; // unit vector to the side away from the hall the camera starts in
};

// The demo's fences and grates: corners 0, 1 and 3 of each.
const SeeThroughQuad SEE_THROUGH_QUADS[] = {
    {{-384, 192, 288}, {-128, 192, 288}, {-384, -192, 288}, {0, 0, 1}},
    {{-384, 192, -288}, {-128, 192, -288}, {-384, -192, -288}, {0, 0, -1}},
    {{528, 192, -128}, {528, 192, 128}, {528, -192, -128}, {1, 0, 0}},
    {{560, 192, -128}, {560, 192, 128}, {560, -192, -128}, {1, 0, 0}},
    {{384, 192, 288}, {128, 192, 288}, {384, -192, 288}, {0, 0, 1}},
    {{384, 192, -288}, {128, 192, -288}, {384, -192, -288}, {0, 0, -1}},
    {{960, 192, 288}, {704, 192, 288}, {960, -192, 288}, {0, 0, 1}},
    {{960, 192, -288}, {704, 192, -288}, {960, -192, -288}, {0, 0, -1}},
    {{-384, 288, 128}, {-128, 288, 128}, {-384, 288, -128}, {0, 1, 0}},
    {{384, 288, 128}, {128, 288, 128}, {384, 288, -128}, {0, 1, 0}},
};

// Each fence and grate fills an opening exactly: nothing of the corridor
// lies across it, and just behind it the surfaces around the opening meet
// its four edges.
TEST_F(CorridorModel, FramesEachFenceAndGrateInAnOpening) {
    for (int k = 0; k < 10; k++) {
        const SeeThroughQuad &s = SEE_THROUGH_QUADS[k];
        SCOPED_TRACE(testing::Message() << "quad " << k + 1);
        vec3 u = s.corner1 - s.corner0, v = s.corner3 - s.corner0;
        vec3 centre = s.corner0 + 0.5f * u + 0.5f * v;

        float distance;
        vec3 front = centre - 4.0f * s.back;
        int hit = firstHit(quads, front, s.back, &distance);
        EXPECT_TRUE(hit < 0 || distance > 8.0f) << "a surface lies across the opening";

        vec3 behind = centre + 1.0f * s.back;
        const vec3 edgeDirections[] = {(1.0f / length(u)) * u, (-1.0f / length(u)) * u, (1.0f / length(v)) * v,
                                       (-1.0f / length(v)) * v};
        const float halfExtents[] = {0.5f * length(u), 0.5f * length(u), 0.5f * length(v), 0.5f * length(v)};
        for (int e = 0; e < 4; e++) {
            hit = firstHit(quads, behind, edgeDirections[e], &distance);
            ASSERT_GE(hit, 0) << "edge " << e;
            EXPECT_NEAR(distance, halfExtents[e], 0.5f) << "edge " << e;
        }
    }
}

} // namespace
