// The baked lightmap against the layout the demo computes from the model
// file, looked up the way the texture unit does: through each quad's
// lightmap coordinates.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "image/Image.h"
#include "scene/LightmapCoords.h"
#include "tests/scenegen/SceneData.h"

namespace {

class BakedLightmap : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(model.loadFromFile(dataPath("Models/Corridor/Map.tmdl").c_str()));
        ASSERT_TRUE(assignLightmapCoords(model, &layout)) << "the corridor does not fit the lightmap";
        ASSERT_TRUE(lightmap.loadDDS(dataPath("AlphaDemo/LightMap.dds").c_str(), true, false));
    }

    // The lightmap coordinate the demo gave a vertex.
    vec2 lightmapCoord(const ModelBatch &batch, uint32_t index) const {
        const float *f = reinterpret_cast<const float *>(batch.vertices + size_t(index) * batch.vertexSize + 20);
        return vec2{f[0], f[1]};
    }

    // The texel a world point on a surface reads, found through the lightmap
    // coordinates of the quad it lies on; false when no quad holds it.
    bool texelAt(const vec3 &p, const unsigned char **texel) const {
        for (unsigned b = 0; b < model.batches.getCount(); b++) {
            const ModelBatch &batch = *model.batches[b];
            for (unsigned g = 0; g < batch.nIndices; g += 6) {
                uint32_t i0 = batch.getIndex(g), i1 = batch.getIndex(g + 1), i5 = batch.getIndex(g + 5);
                vec3 p0 = vertexPosition(batch, i0), u = vertexPosition(batch, i1) - p0,
                     v = vertexPosition(batch, i5) - p0;
                vec3 rel = p - p0;
                vec3 n = cross(u, v);
                if (fabsf(dot(rel, n)) / length(n) > 0.5f) continue;
                float s = dot(rel, u) / dot(u, u), t = dot(rel, v) / dot(v, v);
                if (s < 0 || s > 1 || t < 0 || t > 1) continue;
                vec2 c0 = lightmapCoord(batch, i0), c1 = lightmapCoord(batch, i1), c5 = lightmapCoord(batch, i5);
                float x = (c0.x + s * (c1.x - c0.x)) * lightmap.getWidth() - 0.5f;
                float y = (c0.y + t * (c5.y - c0.y)) * lightmap.getHeight() - 0.5f;
                int tx = int(lroundf(x)), ty = int(lroundf(y));
                *texel = lightmap.getPixels(0) + (size_t(ty) * lightmap.getWidth() + tx) * 3;
                return true;
            }
        }
        return false;
    }

    // The light q shows at the world point p on it, filtered
    // between the four nearest texels as the texture unit filters it.
    vec3 sampleQuad(const SceneQuad &q, const vec3 &p) const {
        const ModelBatch &batch = *model.batches[q.batch];
        unsigned g = q.group * 6;
        vec2 c0 = lightmapCoord(batch, batch.getIndex(g)), c1 = lightmapCoord(batch, batch.getIndex(g + 1)),
             c5 = lightmapCoord(batch, batch.getIndex(g + 5));
        vec3 u = q.edgeU(), v = q.edgeV(), rel = p - q.p0;
        float s = dot(rel, u) / dot(u, u), t = dot(rel, v) / dot(v, v);
        float x = (c0.x + s * (c1.x - c0.x)) * lightmap.getWidth() - 0.5f;
        float y = (c0.y + t * (c5.y - c0.y)) * lightmap.getHeight() - 0.5f;
        int x0 = int(floorf(x)), y0 = int(floorf(y));
        float fx = x - x0, fy = y - y0;
        vec3 sum{0, 0, 0};
        for (int dy = 0; dy < 2; dy++)
            for (int dx = 0; dx < 2; dx++) {
                const unsigned char *t8 =
                    lightmap.getPixels(0) + (size_t(y0 + dy) * lightmap.getWidth() + x0 + dx) * 3;
                float w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
                sum += w * vec3{float(t8[0]), float(t8[1]), float(t8[2])};
            }
        return sum;
    }

    int brightness(const vec3 &p) const {
        const unsigned char *texel = nullptr;
        EXPECT_TRUE(texelAt(p, &texel)) << p.x << ", " << p.y << ", " << p.z;
        return texel ? texel[0] + texel[1] + texel[2] : -1;
    }

    Model model;
    LightmapLayout layout;
    Image lightmap;
};

TEST_F(BakedLightmap, IsOneRgbLevelOfThePackedSize) {
    EXPECT_EQ(lightmap.getFormat(), FORMAT_RGB8);
    EXPECT_EQ(lightmap.getWidth(), int(layout.width));
    EXPECT_EQ(lightmap.getHeight(), int(layout.height));

    FILE *file = fopen(dataPath("AlphaDemo/LightMap.dds").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char header[128];
    ASSERT_EQ(fread(header, 1, 128, file), 128u);
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fclose(file);
    EXPECT_EQ(header[28] | header[29] << 8 | header[30] << 16 | header[31] << 24, 0) << "mip-map count";
    EXPECT_EQ(size, 128 + long(layout.width) * layout.height * 3);
}

// Every texel a quad reads was baked (ambient light keeps each above black),
// and nothing was baked outside the quads' rectangles.
TEST_F(BakedLightmap, CoversExactlyTheRectanglesOfThePackedLayout) {
    std::vector<bool> inRect(size_t(layout.width) * layout.height, false);
    for (unsigned k = 0; k < layout.rects.getCount(); k++) {
        const PackRect &r = layout.rects[k];
        for (unsigned y = r.y; y < r.y + r.height; y++)
            for (unsigned x = r.x; x < r.x + r.width; x++) inRect[size_t(y) * layout.width + x] = true;
    }
    int unlitInside = 0, litOutside = 0;
    for (unsigned y = 0; y < layout.height; y++) {
        for (unsigned x = 0; x < layout.width; x++) {
            const unsigned char *t = lightmap.getPixels(0) + (size_t(y) * layout.width + x) * 3;
            bool black = t[0] == 0 && t[1] == 0 && t[2] == 0;
            if (inRect[size_t(y) * layout.width + x] && black) unlitInside++;
            if (!inRect[size_t(y) * layout.width + x] && !black) litOutside++;
        }
    }
    EXPECT_EQ(unlitInside, 0);
    EXPECT_EQ(litOutside, 0);
}

// The shafts' lights reach the hall only through the ceiling openings, so on
// the side wall between the first two openings the part just under the
// ceiling lies in shadow while the part lower down is lit.
TEST_F(BakedLightmap, ShowsShadowsCastByTheCorridorItself) {
    int shadowed = brightness({0, 260, 288});
    int lit = brightness({0, 0, 288});
    EXPECT_GT(lit, 2 * shadowed);
}

// Where two pieces of one surface meet (the wall pieces beside and above an
// opening, the strips of a ceiling), both show the same light on their
// common edge. A quad baked mirrored or turned against the coordinates the
// demo gives it shows the light of its other side there.
TEST_F(BakedLightmap, NeighbouringPiecesOfOneSurfaceMeetWithoutASeam) {
    std::vector<SceneQuad> quads = sceneQuads(model);
    int seams = 0;
    float worst = 0;
    for (const SceneQuad &a : quads) {
        vec3 n = a.normal();
        const vec3 corners[4] = {a.p0, a.p1, a.p2, a.p5};
        for (int e = 0; e < 4; e++) {
            vec3 m = 0.5f * (corners[e] + corners[(e + 1) % 4]);
            for (const SceneQuad &b : quads) {
                if (&a == &b || dot(n, b.normal()) < 0.999f || fabsf(dot(m - b.p0, n)) > 0.01f) continue;
                vec3 u = b.edgeU(), v = b.edgeV(), rel = m - b.p0;
                float s = dot(rel, u) / dot(u, u), t = dot(rel, v) / dot(v, v);
                if (s < -1e-4f || s > 1 + 1e-4f || t < -1e-4f || t > 1 + 1e-4f) continue;
                vec3 diff = sampleQuad(a, m) - sampleQuad(b, m);
                worst = fmaxf(worst, fmaxf(fabsf(diff.x), fmaxf(fabsf(diff.y), fabsf(diff.z))));
                seams++;
            }
        }
    }
    EXPECT_GT(seams, 20);
    EXPECT_LT(worst, 16.0f);
}

} // namespace
