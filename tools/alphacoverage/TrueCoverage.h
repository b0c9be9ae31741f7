#pragma once

#include "tools/alphacoverage/CoverageMeter.h"

#include <vector>

// What each pixel of the frame would show if the texture were drawn without
// any filtering loss: the exact share of its area that solid texels of
// level 0 (alpha above one half) cover, row by row from the top. The texture
// repeats 2 x 2 across the quad, as the meter draws it.
void trueCoverage(const CoverageTexture &texture, const QuadPlacement &placement, int frameSize,
                  std::vector<float> &coverage);
