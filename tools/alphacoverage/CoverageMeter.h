#pragma once

#include "tests/demo/DemoRun.h"

#include <string>

// A see-through texture as the meter draws it: loaded through the demo's
// renderer, with the share of its level-0 texels whose alpha is above one
// half (what a pixel covers on average when the texture is seen up close).
struct CoverageTexture {
    std::string name;
    int id = -1;
    int width = 0, height = 0;
    float trueCoverage = 0;
};

// What one case drew, over the pixels of the quad: the mean coverage, that
// divided by the texture's true coverage (with the lowest and highest of
// the single placements), and the share of fully covered pixels (coverage
// above 0.9).
struct CoverageResult {
    float mean = 0;
    float ratio = 0;
    float ratioLow = 0, ratioHigh = 0;
    float solid = 0;
};

// Draws one camera-facing quad at a time through the demo's own drawing of
// its see-through objects (the renderer, the mode's states, the alpha
// shader and its mip-level texture) into the demo's multisampled frame,
// over black and over white. A pixel showing colour c with coverage a over
// a background b reads a c + (1 - a) b, so the two frames differ by 1 - a.
class CoverageMeter {
public:
    // The demo, headless, in its data folder, without the corridor. False
    // when it does not start.
    bool start();

    // Loads an image file with an 8-bit alpha channel and some texels above
    // one half (an absolute path: the
    // demo works in its own folder). False, with the reason in the error
    // log, for a file that cannot be read or has no alpha.
    bool addTexture(const std::string &path, CoverageTexture &texture);

    // The texture repeated 2 x 2 across the quad, each texel covering
    // minification pixels on a side, in mode, with or without contrast;
    // the mean over a few placements of the quad against the pixel grid.
    CoverageResult measure(const CoverageTexture &texture, int minification, int mode, bool contrast);

private:
    // The quad with its lower left corner at (originX, originY) pixels, as
    // much of it as falls on the frame whose lower left pixel is (left,
    // bottom), over a background of grey.
    void drawTile(const CoverageTexture &texture, int quadWidth, int quadHeight, float originX, float originY,
                  int left, int bottom, float grey, Image &image);

    DemoRun run;
};
