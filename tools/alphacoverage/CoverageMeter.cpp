#include "tools/alphacoverage/CoverageMeter.h"

#include "foundation/ErrorLog.h"
#include "opengl/GLExtensions.h"
#include "renderer/Renderer.h"

#include <cstring>

namespace {

const int FRAME_SIZE = 512;
const float SOLID = 0.9f;

// Texels of level 0 with alpha above one half, as a share of all; -1 when
// the image has no 8-bit alpha.
float shareAboveHalf(const Image &image) {
    int stride = 0;
    if (image.getFormat() == FORMAT_RGBA8) stride = 4;
    else if (image.getFormat() == FORMAT_IA8) stride = 2;
    else return -1;
    const unsigned char *pixels = image.getPixels();
    size_t count = size_t(image.getWidth()) * size_t(image.getHeight()), above = 0;
    for (size_t i = 0; i < count; i++) above += pixels[i * stride + stride - 1] > 127;
    return float(above) / float(count);
}

}  // namespace

bool CoverageMeter::start() {
    return run.start(demoFolder(), false, FRAME_SIZE, FRAME_SIZE) && run.loaded &&
           run.demo->frameSamples() > 1;
}

bool CoverageMeter::addTexture(const std::string &path, CoverageTexture &texture) {
    Image image;
    if (!image.loadImage(path.c_str(), true, MIPMAPS_NONE) || !image.decompress(true)) {
        addError(("Couldn't load \"" + path + "\"\n").c_str());
        return false;
    }
    float share = shareAboveHalf(image);
    if (share < 0) {
        addError(("\"" + path + "\" has no 8-bit alpha channel\n").c_str());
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
    texture.trueCoverage = share;
    return true;
}

void CoverageMeter::drawTile(const CoverageTexture &texture, int quadWidth, int quadHeight, int left, int bottom,
                             float grey, Image &image) {
    DemoApp &demo = *run.demo;
    demo.beginFrame();
    demo.renderer->commitMask(MASK_ALL);
    glClearColor(grey, grey, grey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // One frame pixel per unit, the quad's lower left corner at the origin.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left, left + clientWidth, bottom, bottom + clientHeight, -1, 1);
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
    double sum = 0;
    size_t solid = 0;
    // Quads larger than the frame are drawn in tiles of it.
    for (int bottom = 0; bottom < quadHeight; bottom += clientHeight)
        for (int left = 0; left < quadWidth; left += clientWidth) {
            Image black, white;
            drawTile(texture, quadWidth, quadHeight, left, bottom, 0.0f, black);
            drawTile(texture, quadWidth, quadHeight, left, bottom, 1.0f, white);
            const int columns = quadWidth - left < clientWidth ? quadWidth - left : clientWidth;
            const int rows = quadHeight - bottom < clientHeight ? quadHeight - bottom : clientHeight;
            // The snapshot runs top down; the quad fills the frame from its bottom left.
            for (int y = clientHeight - rows; y < clientHeight; y++)
                for (int x = 0; x < columns; x++) {
                    size_t at = 3 * (size_t(y) * size_t(clientWidth) + size_t(x));
                    const unsigned char *b = black.getPixels() + at, *wh = white.getPixels() + at;
                    float difference = float((wh[0] - b[0]) + (wh[1] - b[1]) + (wh[2] - b[2])) / (3.0f * 255.0f);
                    float covered = 1.0f - difference;
                    sum += covered;
                    solid += covered > SOLID;
                }
        }
    const double pixels = double(quadWidth) * double(quadHeight);
    CoverageResult result;
    result.mean = float(sum / pixels);
    result.ratio = texture.trueCoverage > 0 ? result.mean / texture.trueCoverage : 0;
    result.solid = float(double(solid) / pixels);
    return result;
}
