#pragma once

#include <cstdint>

#include "foundation/Array.h"
#include "scene/Model.h"
#include "scene/RectanglePacker.h"

// Side of the square lightmap the scene's quads are packed into, in texels.
const uint32_t LIGHTMAP_SIZE = 256;

// Where each quad's light lies in the lightmap.
struct LightmapLayout {
    // One rectangle per quad, in quad order: batch after batch, and within a
    // batch the groups of six indices in index order.
    Array<PackRect> rects;
    // Powers of two at least as large as the packed extent; texture
    // coordinates are texel positions divided by these.
    uint32_t width = 0, height = 0;
};

// Adds a two-float texture coordinate for unit 1 to every batch and points
// each quad's corners at the texel centres of the quad's own rectangle in
// the lightmap. A quad is a group of six indices of which the 1st, 2nd, 3rd
// and 6th name its corners; it gets one texel per 18 units of edge length,
// at least 8, in multiples of 8. Gives false when the quads do not fit in
// LIGHTMAP_SIZE squared texels; layout, when given, receives the packing.
bool assignLightmapCoords(Model &model, LightmapLayout *layout = nullptr);

// The rectangle size for a quad edge of the given length.
uint32_t lightmapTexels(float edgeLength);
