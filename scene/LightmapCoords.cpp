/*
 * Gives each quad its own rectangle of lightmap texels and writes the matching texture coordinates
 * into the vertices. The first pass adds the coordinate to each batch and collects its quads, the
 * second sizes one rectangle per quad, and after packing the third writes the corners. Quad k
 * belongs to rectangle k throughout, which holds because the packer keeps its rectangles in the
 * order they were added. When packing fails, the added attributes stay in the batches.
 */
#include "scene/LightmapCoords.h"

#include <cstring>

#include "foundation/Vector.h"

namespace {

// A quad's corner vertices, as the 1st, 2nd, 3rd and 6th index of its group.
struct Quad {
    ModelBatch *batch;
    uint32_t corner[4];
};

vec3 position(const ModelBatch &batch, uint32_t vertex) {
    vec3 p;
    memcpy(&p, batch.vertices + size_t(vertex) * batch.vertexSize, sizeof(p));
    return p;
}

void setCoord(ModelBatch &batch, uint32_t vertex, uint32_t offset, double u, double v) {
    float uv[2] = {float(u), float(v)};
    memcpy(batch.vertices + size_t(vertex) * batch.vertexSize + offset, uv, sizeof(uv));
}

// Gives 200 as 256 and 256 as itself. The extents passed in are at most LIGHTMAP_SIZE, so the
// shift cannot overflow.
uint32_t powerOfTwoAtLeast(uint32_t n) {
    uint32_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

// Collects the quads of a batch whose vertices hold a position and a
// two-float lightmap coordinate; groups naming missing vertices are skipped.
void collectQuads(ModelBatch &batch, Array<Quad> &quads) {
    const VertexAttribute *coord = batch.findAttribute(ATT_TEXCOORD, 1);
    // The attribute may be an older one of another type, or missing if it could not be added, so
    // its form is checked here.
    if (!coord || coord->type != ATT_FLOAT || coord->size < 2 || !batch.indices || batch.vertexSize < sizeof(vec3)) return;
    // With two triangles indexed 0 1 2 and 0 2 3, the sixth index is the one that names the fourth
    // corner.
    static const uint32_t used[4] = {0, 1, 2, 5};
    for (uint32_t group = 0; group + 6 <= batch.nIndices; group += 6) {
        Quad q{&batch, {}};
        bool inside = true;
        for (int c = 0; c < 4; c++) {
            q.corner[c] = batch.getIndex(group + used[c]);
            inside = inside && q.corner[c] < batch.nVertices;
        }
        if (inside) quads.add(q);
    }
}

} // namespace

uint32_t lightmapTexels(float edgeLength) {
    float texels = edgeLength * 0.055555556f;
    if (texels < 8.0f) texels = 8.0f;
    // Far too large for any lightmap, and safe to convert (also for NaN).
    if (!(texels < 65536.0f)) texels = 65536.0f;
    // Rounds to the nearest multiple of 8: an edge of 250 gives 13 whole texels, 13 + 4 = 17, and
    // so 16; an edge of 180 gives 8.
    return (uint32_t(texels) + 4) & ~7u;
}

bool assignLightmapCoords(Model &model, LightmapLayout *layout) {
    Array<Quad> quads;
    for (unsigned b = 0; b < model.batches.getCount(); b++) {
        ModelBatch &batch = *model.batches[b];
        batch.addAttribute(ATT_TEXCOORD, ATT_FLOAT, 2, 1);
        collectQuads(batch, quads);
    }

    RectanglePacker packer;
    for (unsigned k = 0; k < quads.getCount(); k++) {
        const Quad &q = quads[k];
        vec3 p0 = position(*q.batch, q.corner[0]);
        // Width comes from the edge between corners 0 and 1, height from the edge between corners
        // 0 and 3, matching the u and v directions written below.
        packer.addRectangle(lightmapTexels(length(position(*q.batch, q.corner[1]) - p0)),
                            lightmapTexels(length(position(*q.batch, q.corner[3]) - p0)));
    }
    uint32_t usedWidth = LIGHTMAP_SIZE, usedHeight = LIGHTMAP_SIZE;
    if (!packer.assignCoords(usedWidth, usedHeight)) return false;
    uint32_t w = powerOfTwoAtLeast(usedWidth), h = powerOfTwoAtLeast(usedHeight);

    for (unsigned k = 0; k < quads.getCount(); k++) {
        const Quad &q = quads[k];
        const PackRect &r = *packer.rects[k];
        uint32_t offset = q.batch->findAttribute(ATT_TEXCOORD, 1)->offset;
        // The half texel moves the corners to texel centres. With x 8, width 8 and w 64, u runs
        // from 8.5 / 64 to 15.5 / 64, so interpolation between them stays inside the rectangle.
        double uMin = (r.x + 0.5) / w, uMax = (r.x + r.width - 0.5) / w;
        double vMin = (r.y + 0.5) / h, vMax = (r.y + r.height - 0.5) / h;
        setCoord(*q.batch, q.corner[0], offset, uMin, vMin);
        setCoord(*q.batch, q.corner[1], offset, uMax, vMin);
        setCoord(*q.batch, q.corner[2], offset, uMax, vMax);
        setCoord(*q.batch, q.corner[3], offset, uMin, vMax);
    }
    if (layout) {
        layout->rects.setCount(0);
        for (unsigned k = 0; k < packer.rects.getCount(); k++) layout->rects.add(*packer.rects[k]);
        layout->width = w;
        layout->height = h;
    }
    return true;
}
