#pragma once

#include "tools/alphacoverage/CoverageMeter.h"

#include <functional>
#include <string>
#include <vector>

// What the study draws. Each case is a texture, a filtering, an aspect (a
// square quad, or one minified 4 times more across than up, as a grate seen
// at about 75 degrees), a minification (across), a placement on the pixel
// grid, a mode and alpha contrast off or on.
struct StudyPlan {
    std::vector<float> minifications = {2, 3, 4, 6, 8, 12, 16, 24, 32};
    int placements = 4;           // the first this many of placementOffset; the first is pixel-aligned
    bool slanted = true;          // also the quads minified 4 times more across than up
    int zoomSteps = 8;            // 1 % zoom steps measured between 24 and 4 times; 0 for none
    std::vector<int> modes = {0, 1, 2};
    std::vector<Filtering> filterings = {FILTERING_ANISOTROPIC, FILTERING_TRILINEAR};
};

// How far placement p moves the quad off the pixel grid, in pixels.
void placementOffset(int p, float &x, float &y);

// Which case a figure belongs to.
struct CaseKey {
    std::string texture;
    Filtering filtering;
    bool slanted;
    float minification;  // across; for a zoom step, the step's start
    int placement, mode;
    bool contrast;
};

// The figures of one case. Coverage c per pixel against the truth t of
// trueCoverage, G a blur of one pixel (blurFrame), sums over the frame:
struct StillFigures {
    CaseKey key;
    float ratio;    // sum c / sum t
    float error;    // sum |G(c) - G(t)| / sum t
    float shimmer;  // the quad moved by a third of a pixel right and down: sum |G(c') - G(c)|
                    // less the truth's own sum |G(t') - G(t)|, / sum t
    float diagonalShimmer;  // the same, the quad moved a third of a pixel (in all) up and right
    float crawl;    // the quad moved by one pixel right and down and the frame moved back: sum
                    // |G(c') - G(c)|, less the same of the truth (0 but at the frame's edge), / sum t
};

// One 1 % zoom step, from minification to minification / 1.01 about the
// frame's centre: shimmer as above.
struct ZoomFigures {
    CaseKey key;
    float shimmer;
};

// Draws every case of a plan for some textures and keeps their figures.
class CoverageStudy {
public:
    // Called before each group of cases with how many groups are done and
    // how many there are, and what comes next.
    using Progress = std::function<void(int done, int total, const std::string &next)>;

    CoverageStudy(CoverageMeter &meter, const StudyPlan &plan) : meter(meter), plan(plan) {}
    void run(const std::vector<CoverageTexture> &textures, const Progress &progress);

    std::vector<StillFigures> stills;
    std::vector<ZoomFigures> zooms;

private:
    void measureStill(const CoverageTexture &texture, Filtering filtering, bool slanted, float minification,
                      int placement);
    void measureZoom(const CoverageTexture &texture, Filtering filtering, bool slanted, float minification,
                     int placement);

    CoverageMeter &meter;
    StudyPlan plan;
};
