#include "tools/scenegen/CorridorGeometry.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// World units per repeat of a base texture.
const float TEXTURE_SPAN = 256.0f;

const float FLOOR_Y = -192.0f;
const float CEILING_Y = 288.0f;
const float OPENING_TOP_Y = 192.0f; // side openings and the passage end here
const float SHAFT_TOP_Y = 544.0f;
const float HALL_Z = 288.0f;        // side walls at +-HALL_Z
const float ALCOVE_Z = 448.0f;      // back walls of the alcoves behind the side openings
const float PASSAGE_Z = 128.0f;     // the passage and the ceiling shafts are +-PASSAGE_Z wide

const float START_X = -640.0f;
const float PASSAGE_X0 = 512.0f;
const float PASSAGE_X1 = 576.0f;
const float END_X = 1088.0f;

struct Span {
    float lo, hi;
};

// Side openings of the first and second hall; the first hall's also lie
// under the ceiling shafts.
const Span HALL1_OPENINGS[] = {{-384.0f, -128.0f}, {128.0f, 384.0f}};
const Span HALL2_OPENINGS[] = {{704.0f, 960.0f}};

float component(const vec3 &v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

void setComponent(vec3 &v, int axis, float value) {
    if (axis == 0) v.x = value;
    else if (axis == 1) v.y = value;
    else v.z = value;
}

vec3 cross(const vec3 &a, const vec3 &b) {
    return vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Adds the axis-aligned rectangle at `at` on axis `normalAxis`, spanning u
// and v on the other two axes, facing the sign `facing` of its axis. Walls
// run top down from their upper edge, floors and ceilings along +z; the
// horizontal edge flips where needed to keep the front face towards `facing`.
void addFace(Array<CorridorQuad> &batch, int normalAxis, float at, float facing, Span u, Span v) {
    int uAxis, vAxis;
    if (normalAxis == 1) {
        uAxis = 0;
        vAxis = 2;
    } else {
        uAxis = normalAxis == 0 ? 2 : 0;
        vAxis = 1;
    }
    CorridorQuad quad;
    quad.corner = vec3{0, 0, 0};
    quad.edgeU = vec3{0, 0, 0};
    quad.edgeV = vec3{0, 0, 0};
    setComponent(quad.corner, normalAxis, at);
    setComponent(quad.corner, uAxis, u.lo);
    setComponent(quad.edgeU, uAxis, u.hi - u.lo);
    if (vAxis == 1) {
        setComponent(quad.corner, vAxis, v.hi);
        setComponent(quad.edgeV, vAxis, v.lo - v.hi);
    } else {
        setComponent(quad.corner, vAxis, v.lo);
        setComponent(quad.edgeV, vAxis, v.hi - v.lo);
    }
    if (component(cross(quad.edgeU, quad.edgeV), normalAxis) * facing < 0) {
        setComponent(quad.corner, uAxis, u.hi);
        quad.edgeU = -quad.edgeU;
    }
    // Planar mapping in world units keeps the pattern continuous across
    // neighbouring pieces of one surface.
    vec3 dirU = (1.0f / length(quad.edgeU)) * quad.edgeU;
    vec3 dirV = (1.0f / length(quad.edgeV)) * quad.edgeV;
    for (int i = 0; i < 4; i++) {
        vec3 p = quadCorner(quad, i);
        quad.texCoords[i] = vec2{dot(p, dirU) / TEXTURE_SPAN, dot(p, dirV) / TEXTURE_SPAN};
    }
    batch.add(quad);
}

void addLight(Corridor &c, vec3 position, vec3 colour, float radius) {
    c.lights.add(CorridorLight{position, colour, radius});
}

// A side wall at z = side * HALL_Z from x0 to x1 with openings up to
// OPENING_TOP_Y, each backed by an alcove with a small lamp, so the fences
// and grates stand against a lit wall; the band above the openings runs the
// whole length.
void addSideWall(Corridor &c, float side, float x0, float x1, const Span *openings, int nOpenings) {
    float z = side * HALL_Z;
    float back = side * ALCOVE_Z;
    Array<CorridorQuad> &walls = c.batches[BATCH_WALL];
    addFace(walls, 2, z, -side, Span{x0, x1}, Span{OPENING_TOP_Y, CEILING_Y});
    float x = x0;
    for (int i = 0; i < nOpenings; i++) {
        const Span &o = openings[i];
        addFace(walls, 2, z, -side, Span{x, o.lo}, Span{FLOOR_Y, OPENING_TOP_Y});
        x = o.hi;

        Span depth = side > 0 ? Span{z, back} : Span{back, z};
        addFace(c.batches[BATCH_FLOOR], 1, FLOOR_Y, 1, o, depth);
        addFace(c.batches[BATCH_CEILING], 1, OPENING_TOP_Y, -1, o, depth);
        addFace(walls, 2, back, -side, o, Span{FLOOR_Y, OPENING_TOP_Y});
        addFace(walls, 0, o.lo, 1, depth, Span{FLOOR_Y, OPENING_TOP_Y});
        addFace(walls, 0, o.hi, -1, depth, Span{FLOOR_Y, OPENING_TOP_Y});
        addLight(c, vec3{0.5f * (o.lo + o.hi), 140, side * (ALCOVE_Z - 48)}, vec3{0.8f, 0.72f, 0.6f}, 450);
    }
    addFace(walls, 2, z, -side, Span{x, x1}, Span{FLOOR_Y, OPENING_TOP_Y});
}

// A cross wall at x facing `facing`, open from -PASSAGE_Z to PASSAGE_Z up to
// OPENING_TOP_Y (the passage), or closed when `open` is false.
void addCrossWall(Corridor &c, float x, float facing, bool open) {
    Array<CorridorQuad> &walls = c.batches[BATCH_WALL];
    if (!open) {
        addFace(walls, 0, x, facing, Span{-HALL_Z, HALL_Z}, Span{FLOOR_Y, CEILING_Y});
        return;
    }
    addFace(walls, 0, x, facing, Span{-HALL_Z, -PASSAGE_Z}, Span{FLOOR_Y, CEILING_Y});
    addFace(walls, 0, x, facing, Span{PASSAGE_Z, HALL_Z}, Span{FLOOR_Y, CEILING_Y});
    addFace(walls, 0, x, facing, Span{-PASSAGE_Z, PASSAGE_Z}, Span{OPENING_TOP_Y, CEILING_Y});
}

// A shaft above a ceiling opening: four walls and a lid.
void addShaft(Corridor &c, Span x, Span z) {
    Array<CorridorQuad> &walls = c.batches[BATCH_WALL];
    Span height{CEILING_Y, SHAFT_TOP_Y};
    addFace(walls, 0, x.lo, 1, z, height);
    addFace(walls, 0, x.hi, -1, z, height);
    addFace(walls, 2, z.lo, 1, x, height);
    addFace(walls, 2, z.hi, -1, x, height);
    addFace(c.batches[BATCH_CEILING], 1, SHAFT_TOP_Y, -1, x, z);
}

} // namespace

vec3 quadCorner(const CorridorQuad &quad, int index) {
    switch (index & 3) {
    case 0: return quad.corner;
    case 1: return quad.corner + quad.edgeU;
    case 2: return quad.corner + quad.edgeU + quad.edgeV;
    default: return quad.corner + quad.edgeV;
    }
}

vec3 quadNormal(const CorridorQuad &quad) {
    vec3 n = cross(quad.edgeU, quad.edgeV);
    return (1.0f / sqrtf(dot(n, n))) * n;
}

void buildCorridor(Corridor &c) {
    const Span hallWidth{-HALL_Z, HALL_Z};
    const Span passage{-PASSAGE_Z, PASSAGE_Z};
    const Span hall1{START_X, PASSAGE_X0};
    const Span hall2{PASSAGE_X1, END_X};
    const Span passageLength{PASSAGE_X0, PASSAGE_X1};

    // First hall: its ceiling is open above the two shafts.
    addFace(c.batches[BATCH_FLOOR], 1, FLOOR_Y, 1, hall1, hallWidth);
    addFace(c.batches[BATCH_CEILING], 1, CEILING_Y, -1, hall1, Span{-HALL_Z, -PASSAGE_Z});
    addFace(c.batches[BATCH_CEILING], 1, CEILING_Y, -1, hall1, Span{PASSAGE_Z, HALL_Z});
    float x = START_X;
    for (const Span &shaft : HALL1_OPENINGS) {
        addFace(c.batches[BATCH_CEILING], 1, CEILING_Y, -1, Span{x, shaft.lo}, passage);
        addShaft(c, shaft, passage);
        x = shaft.hi;
    }
    addFace(c.batches[BATCH_CEILING], 1, CEILING_Y, -1, Span{x, PASSAGE_X0}, passage);
    addSideWall(c, 1, START_X, PASSAGE_X0, HALL1_OPENINGS, 2);
    addSideWall(c, -1, START_X, PASSAGE_X0, HALL1_OPENINGS, 2);
    addCrossWall(c, START_X, 1, false);
    addCrossWall(c, PASSAGE_X0, -1, true);

    // The passage between the halls.
    addFace(c.batches[BATCH_FLOOR], 1, FLOOR_Y, 1, passageLength, passage);
    addFace(c.batches[BATCH_CEILING], 1, OPENING_TOP_Y, -1, passageLength, passage);
    addFace(c.batches[BATCH_WALL], 2, PASSAGE_Z, -1, passageLength, Span{FLOOR_Y, OPENING_TOP_Y});
    addFace(c.batches[BATCH_WALL], 2, -PASSAGE_Z, 1, passageLength, Span{FLOOR_Y, OPENING_TOP_Y});

    // Second hall.
    addCrossWall(c, PASSAGE_X1, 1, true);
    addFace(c.batches[BATCH_FLOOR], 1, FLOOR_Y, 1, hall2, hallWidth);
    addFace(c.batches[BATCH_CEILING], 1, CEILING_Y, -1, hall2, hallWidth);
    addSideWall(c, 1, PASSAGE_X1, END_X, HALL2_OPENINGS, 1);
    addSideWall(c, -1, PASSAGE_X1, END_X, HALL2_OPENINGS, 1);
    addCrossWall(c, END_X, -1, false);

    // Warm light falls down the shafts, a cooler one hangs in the second
    // hall, and a dim one lights the start.
    addLight(c, vec3{-256, 500, 0}, vec3{1.7f, 1.5f, 1.15f}, 1600);
    addLight(c, vec3{256, 500, 0}, vec3{1.7f, 1.5f, 1.15f}, 1600);
    addLight(c, vec3{832, 200, 0}, vec3{1.1f, 1.24f, 1.46f}, 1400);
    addLight(c, vec3{-560, 100, 0}, vec3{0.75f, 0.7f, 0.64f}, 800);
    c.ambient = vec3{0.12f, 0.12f, 0.13f};
}

void fillModel(const Corridor &c, Model &model) {
    const uint16_t corners[6] = {0, 1, 2, 0, 2, 3};
    for (int b = 0; b < BATCH_COUNT; b++) {
        const Array<CorridorQuad> &quads = c.batches[b];
        ModelBatch *batch = model.newBatch();
        batch->vertexSize = 20;
        batch->indexSize = 2;
        batch->primitiveType = PRIM_TRIANGLES;
        batch->nVertices = quads.getCount() * 4;
        batch->nIndices = quads.getCount() * 6;
        batch->attributes.add(VertexAttribute{ATT_VERTEX, ATT_FLOAT, 3, 0, 0});
        batch->attributes.add(VertexAttribute{ATT_TEXCOORD, ATT_FLOAT, 2, 12, 0});
        float *v = (float *)malloc((size_t)batch->nVertices * batch->vertexSize);
        uint16_t *index = (uint16_t *)malloc((size_t)batch->nIndices * batch->indexSize);
        batch->vertices = (unsigned char *)v;
        batch->indices = (unsigned char *)index;
        for (unsigned q = 0; q < quads.getCount(); q++) {
            for (int i = 0; i < 4; i++) {
                vec3 p = quadCorner(quads[q], i);
                *v++ = p.x;
                *v++ = p.y;
                *v++ = p.z;
                *v++ = quads[q].texCoords[i].x;
                *v++ = quads[q].texCoords[i].y;
            }
            for (int i = 0; i < 6; i++) *index++ = (uint16_t)(q * 4 + corners[i]);
        }
        model.batches.add(batch);
    }
}
