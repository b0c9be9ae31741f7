#pragma once

#include "foundation/Array.h"
#include "foundation/Vector.h"
#include "scene/Model.h"

// One rectangle of the corridor. Corner 1 is corner 0 + edgeU, corner 3 is
// corner 0 + edgeV and corner 2 is the fourth corner; (edgeU x edgeV) points
// out of the front face, the side a viewer inside the corridor sees.
struct CorridorQuad {
    vec3 corner;
    vec3 edgeU;
    vec3 edgeV;
    vec2 texCoords[4]; // base texture coordinates of corners 0 to 3
};

// A point light: full colour at the centre, falling off smoothly to nothing
// at radius; light reaches a point only past the corridor's own quads.
struct CorridorLight {
    vec3 position;
    vec3 colour;
    float radius;
};

// The batches in file order, one per base texture.
enum {
    BATCH_FLOOR = 0,
    BATCH_WALL = 1,
    BATCH_CEILING = 2,
    BATCH_COUNT = 3,
};

// The corridor the demo flies through: a hall with fences and grates set into
// openings of its side walls, two grated shafts in its ceiling, a narrow
// passage crossed by two fences, and a second hall beyond it.
struct Corridor {
    Array<CorridorQuad> batches[BATCH_COUNT];
    Array<CorridorLight> lights;
    vec3 ambient;
};

void buildCorridor(Corridor &corridor);

// Appends one batch per corridor batch to model: 20-byte vertices (position,
// base texture coordinate), four per quad, and 16-bit indices, six per quad
// (corners 0, 1, 2 and 0, 2, 3), drawn as triangles.
void fillModel(const Corridor &corridor, Model &model);

vec3 quadCorner(const CorridorQuad &quad, int index);
// Unit normal of the front face.
vec3 quadNormal(const CorridorQuad &quad);
