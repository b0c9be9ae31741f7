#pragma once

#include "image/Image.h"
#include "scene/LightmapCoords.h"
#include "tools/scenegen/CorridorGeometry.h"

// Bakes the corridor's light into an RGB8 image of layout.width by
// layout.height texels, one level, red first. Quad k of the corridor (batch
// after batch, in batch order) is lit into layout.rects[k], its corners on
// the rectangle's corner texel centres, as the demo maps it. Texels outside
// every rectangle stay black. False when the layout does not match the
// corridor's quads.
bool bakeLightmap(const Corridor &corridor, const LightmapLayout &layout, Image &lightmap);
