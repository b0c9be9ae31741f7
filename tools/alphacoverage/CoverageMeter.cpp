#include "tools/alphacoverage/CoverageMeter.h"

#include "foundation/ErrorLog.h"
#include "opengl/GLExtensions.h"
#include "renderer/Renderer.h"

#include <cmath>
#include <cstring>

namespace {

const int FRAME_SIZE = 512;
const float SOLID = 0.9f;

// Where the quad's lower left corner falls on the pixel grid, in pixels. A
// scene puts a texture at any phase against the pixels and against the
// alpha shader's screen-space threshold pattern; each case is the mean of
// these placements.
const float PLACEMENTS[][2] = {{0, 0}, {1.25f, 2.5f}, {2.5f, 0.75f}, {3.75f, 3.25f}};

}  // namespace

bool CoverageMeter::start() {
    return run.start(demoFolder(), false, FRAME_SIZE, FRAME_SIZE) && run.loaded &&
           run.demo->frameSamples() > 1;
}

bool CoverageMeter::addTexture(const std::string &path, CoverageTexture &texture) {
    Image image;
    if (!image.loadImage(path.c_str(), true, MIPMAPS_NONE) || !image.decompress(true)) {
        addFileError("Couldn't load \"", path.c_str(), "\"\n");
        return false;
    }
    // Texels of level 0 with alpha above one half; -1 without 8-bit alpha.
    double share = image.getAlphaCoverage(0, 0.5f);
    if (share < 0) {
        addFileError("\"", path.c_str(), "\" has no 8-bit alpha channel\n");
        return false;
    }
    if (share == 0) {
        addFileError("\"", path.c_str(), "\" has no texel with alpha above one half\n");
        return false;
    }
    int id = run.demo->renderer->loadTexture(path.c_str(), 0);
    if (id < 0) return false;
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    size_t first = slash == std::string::npos ? 0 : slash + 1;
    texture.name = path.substr(first, dot == std::string::npos || dot < first ? std::string::npos : dot - first);
    texture.id = id;
    texture.width = image.getWidth();
    texture.height = image.getHeight();
    texture.trueCoverage = float(share);
    return true;
}

void CoverageMeter::drawTile(const CoverageTexture &texture, int quadWidth, int quadHeight, float originX,
                             float originY, int left, int bottom, float grey, Image &image) {
    DemoApp &demo = *run.demo;
    demo.beginFrame();
    demo.renderer->commitMask(MASK_ALL);
    glClearColor(grey, grey, grey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // One frame pixel per unit, the quad's lower left corner at the origin
    // given, the frame's lower left pixel at (left, bottom).
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left - originX, left - originX + clientWidth, bottom - originY, bottom - originY + clientHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    glDisable(GL_CULL_FACE);

    Array<AlphaQuad> quads;
    quads.setCount(1);
    AlphaQuad &quad = quads[0];
    const float w = float(quadWidth), h = float(quadHeight);
    const vec3 corners[4] = {{0, h, 0}, {w, h, 0}, {w, 0, 0}, {0, 0, 0}};
    memcpy(quad.corners, corners, sizeof(corners));
    quad.centre = vec3{0.5f * w, 0.5f * h, 0};
    quad.distance = 0;
    quad.repeatS = quad.repeatT = 2;
    quad.texture = texture.id;
    quad.texSize = vec2{float(texture.width), float(texture.height)};
    demo.drawAlphaQuads(quads);

    demo.snapshot(image);
    demo.endFrame();
}

CoverageResult CoverageMeter::measure(const CoverageTexture &texture, int minification, int mode, bool contrast) {
    run.demo->mode = mode;
    run.demo->alphaContrast = contrast;
    const int quadWidth = 2 * texture.width / minification, quadHeight = 2 * texture.height / minification;
    const int placements = int(sizeof(PLACEMENTS) / sizeof(PLACEMENTS[0]));
    double sum = 0;
    size_t solid = 0;
    CoverageResult result;
    result.ratioLow = INFINITY;
    result.ratioHigh = 0;
    for (int p = 0; p < placements; p++) {
        const float originX = PLACEMENTS[p][0], originY = PLACEMENTS[p][1];
        double placed = 0;
        // Quads larger than the frame are drawn in tiles of it. Every pixel
        // outside the quad reads the background in both frames and adds no
        // coverage, so whole frames are summed.
        for (int bottom = 0; float(bottom) < originY + float(quadHeight); bottom += clientHeight)
            for (int left = 0; float(left) < originX + float(quadWidth); left += clientWidth) {
                Image black, white;
                drawTile(texture, quadWidth, quadHeight, originX, originY, left, bottom, 0.0f, black);
                drawTile(texture, quadWidth, quadHeight, originX, originY, left, bottom, 1.0f, white);
                const size_t bytes = 3 * size_t(clientWidth) * size_t(clientHeight);
                const unsigned char *b = black.getPixels(), *w = white.getPixels();
                for (size_t at = 0; at < bytes; at += 3) {
                    float difference = float((w[at] - b[at]) + (w[at + 1] - b[at + 1]) + (w[at + 2] - b[at + 2])) /
                                       (3.0f * 255.0f);
                    float covered = 1.0f - difference;
                    placed += covered;
                    solid += covered > SOLID;
                }
            }
        sum += placed;
        const float ratio = float(placed / (double(quadWidth) * double(quadHeight)) / texture.trueCoverage);
        result.ratioLow = fminf(result.ratioLow, ratio);
        result.ratioHigh = fmaxf(result.ratioHigh, ratio);
    }
    const double pixels = double(quadWidth) * double(quadHeight) * placements;
    result.mean = float(sum / pixels);
    result.ratio = result.mean / texture.trueCoverage;
    result.solid = float(double(solid) / pixels);
    return result;
}
