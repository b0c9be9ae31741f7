#pragma once

#include "tools/alphacoverage/CoverageStudy.h"

#include <string>
#include <vector>

// The means of one filtering and mode over textures, placements and both
// aspects, with contrast off [0] and on [1]; the error only at 8 times and
// more, where the plain mip chain has averaged the wires away.
struct ModeMeans {
    double error[2] = {0, 0};
    double shimmer[2] = {0, 0};
    double diagonalShimmer[2] = {0, 0};
    double zoomShimmer[2] = {0, 0};
    double crawl[2] = {0, 0};
    double ratioLow = 0, ratioHigh = 0;  // contrast on, over every case
    std::string ratioLowCase, ratioHighCase;
};

ModeMeans modeMeans(const CoverageStudy &study, Filtering filtering, int mode);

// One target the alpha-contrast shader is held to, with its figure. The
// margin is how far the figure lies on the good side of the bound (below
// one it must not exceed, above one it must reach), negative when it fails.
struct TargetResult {
    std::string text;
    double figure = 0, bound = 0, margin = 0;
    bool holds = false;
    // The margin as a share of the bound's distance from zero.
    double relativeMargin() const;
};

// Every target for the filterings and modes the study measured.
std::vector<TargetResult> checkTargets(const CoverageStudy &study, const StudyPlan &plan);
