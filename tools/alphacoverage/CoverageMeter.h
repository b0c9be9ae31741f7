#pragma once

#include "tests/demo/DemoRun.h"

#include <string>
#include <vector>

// How the Base texture is sampled: with the anisotropy the demo gives its
// textures, or plainly trilinear, as a GPU samples a quad seen face on.
enum Filtering {
    FILTERING_ANISOTROPIC = 0,
    FILTERING_TRILINEAR = 1,
    FILTERING_COUNT = 2,
};

extern const char *const FILTERING_NAMES[FILTERING_COUNT];

// A see-through texture as the meter draws it: loaded through the demo's
// renderer once for each filtering, with its level 0 alpha tested at one
// half (what the texture covers when seen up close).
struct CoverageTexture {
    std::string name;
    int ids[FILTERING_COUNT] = {-1, -1};
    int width = 0, height = 0;
    std::vector<unsigned char> solid;  // level 0, row by row from the top: 1 where alpha is above one half
    float trueCoverage = 0;            // the share of solid texels
    bool storedMipMaps = false;        // the file's own mip levels, not ones made on load
};

// Where one quad lies on the frame: its top left corner in pixels from the
// frame's top left, and how many texels of the texture one pixel spans
// across and up. The texture repeats 2 x 2 across the quad, so it is
// 2 * width / minificationX pixels wide, whole or not.
struct QuadPlacement {
    float left = 0, top = 0;
    float minificationX = 1, minificationY = 1;
};

// Draws one camera-facing quad at a time through the demo's own drawing of
// its see-through objects (the renderer, the mode's states, the alpha
// shader and its mip-level texture) into the demo's multisampled frame,
// over black and over white. A pixel showing colour c with coverage a over
// a background b reads a c + (1 - a) b, so the two frames differ by 1 - a.
class CoverageMeter {
public:
    // The demo, headless, in its data folder, without the corridor, on a
    // square frame of size pixels. False when it does not start on a
    // multisampled frame.
    bool start(int size = 256);

    // Loads an image file with an 8-bit alpha channel and some texels above
    // one half (an absolute path: the demo works in its own folder). A DDS
    // file that stores the whole mip chain is drawn with its own levels;
    // other files get box-filtered levels, as the demo makes them. False,
    // with the reason in the error log, for a file that cannot be read or
    // has no alpha.
    bool addTexture(const std::string &path, CoverageTexture &texture);

    // The coverage of every pixel of the frame, row by row from the top.
    void draw(const CoverageTexture &texture, Filtering filtering, const QuadPlacement &placement, int mode,
              bool contrast, std::vector<float> &coverage);

    int frameSize() const { return size; }
    int frameSamples() const { return run.demo->frameSamples(); }

private:
    void drawOver(const CoverageTexture &texture, Filtering filtering, const QuadPlacement &placement, float grey,
                  Image &image);

    DemoRun run;
    int size = 0;
};
