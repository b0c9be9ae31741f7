/*
 * Measures how much of each pixel a see-through texture covers by drawing the same quad over black
 * and over white and comparing the two frames. start has to succeed first, because addTexture and
 * draw work through the demo in run. addTexture registers an image once for each filtering and
 * records which of its level 0 texels are solid. draw then takes that texture and a placement, has
 * drawOver render each background, and turns the difference into coverage.
 */
#include "tools/alphacoverage/CoverageMeter.h"

#include "foundation/ErrorLog.h"
#include "image/ImageFile.h"
#include "opengl/GLExtensions.h"
#include "renderer/Renderer.h"

#include <cstring>

// Indexed by Filtering, so the order must follow the enum.
const char *const FILTERING_NAMES[FILTERING_COUNT] = {"anisotropic", "trilinear"};

namespace {

// The GL side of the renderer keeps red first.
const bool RGB_ORDER = true;

// The texture with its mip chain, as addTexture describes; null when the
// file cannot be read.
Image *loadMipMapped(const std::string &path, bool &stored) {
    // The caller owns the image returned; both failure paths delete it.
    Image *image = new Image();
    if (!image->loadImage(path.c_str(), RGB_ORDER, MIPMAPS_ALLOCATE)) {
        delete image;
        return nullptr;
    }
    // A DDS file whose chain stops early does not count as stored, nor does one with a single
    // level: both get their levels made below.
    stored = hasExtension(path.c_str(), ".dds") && image->getMipMapCount() == image->getMipMapCountFromDimensions() &&
             image->getMipMapCount() > 1;
    // Levels are filtered from the decompressed texels.
    if (!stored && (!image->decompress(RGB_ORDER) || !image->createMipMaps())) {
        delete image;
        return nullptr;
    }
    return image;
}

}  // namespace

bool CoverageMeter::start(int frameSize) {
    size = frameSize;
    // The order matters: the demo is asked for its sample count only once it has started and
    // loaded.
    return run.start(demoFolder(), false, size, size) && run.loaded && run.demo->frameSamples() > 1;
}

bool CoverageMeter::addTexture(const std::string &path, CoverageTexture &texture) {
    Image image;
    // Level 0 at the size the texture is drawn at: power-of-two dimensions.
    if (!image.loadImage(path.c_str(), RGB_ORDER, MIPMAPS_ALLOCATE) || !image.decompress(RGB_ORDER)) {
        addFileError("Couldn't load \"", path.c_str(), "\"\n");
        return false;
    }
    // Texels of level 0 with alpha above one half; -1 without 8-bit alpha.
    double share = image.getAlphaCoverage(0, 0.5f);
    // The loop that fills solid steps four bytes a texel and takes the fourth as alpha, so other
    // formats must be refused here.
    if (share < 0 || image.getFormat() != FORMAT_RGBA8) {
        addFileError("\"", path.c_str(), "\" has no 8-bit alpha channel\n");
        return false;
    }
    if (share == 0) {
        addFileError("\"", path.c_str(), "\" has no texel with alpha above one half\n");
        return false;
    }
    for (int filtering = 0; filtering < FILTERING_COUNT; filtering++) {
        // The image is handed to the renderer and not deleted here, so each filtering loads one of
        // its own.
        Image *mipMapped = loadMipMapped(path, texture.storedMipMaps);
        if (!mipMapped) {
            addFileError("Couldn't load \"", path.c_str(), "\"\n");
            return false;
        }
        texture.ids[filtering] =
            run.demo->renderer->addTexture(mipMapped, filtering == FILTERING_TRILINEAR ? TEX_NO_ANISOTROPY : 0);
        // A failure here can leave texture partly filled, so its contents count only when the
        // result is true.
        if (texture.ids[filtering] < 0) return false;
    }
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    size_t first = slash == std::string::npos ? 0 : slash + 1;
    // The name is the file name without its extension: "/t/leaf.dds" gives "leaf". A dot before
    // the last slash belongs to a folder, so "/a.b/leaf" keeps the whole of "leaf".
    texture.name = path.substr(first, dot == std::string::npos || dot < first ? std::string::npos : dot - first);
    texture.width = image.getWidth();
    texture.height = image.getHeight();
    texture.trueCoverage = float(share);
    const size_t texels = size_t(texture.width) * size_t(texture.height);
    texture.solid.resize(texels);
    const unsigned char *pixels = image.getPixels();
    // 127 / 255 is just below one half and 128 / 255 just above, so this is the same threshold as
    // the 0.5 used for the share.
    for (size_t i = 0; i < texels; i++) texture.solid[i] = pixels[4 * i + 3] > 127;
    return true;
}

void CoverageMeter::drawOver(const CoverageTexture &texture, Filtering filtering, const QuadPlacement &placement,
                             float grey, Image &image) {
    DemoApp &demo = *run.demo;
    demo.beginFrame();
    // glClear obeys the write masks, so they are set before it.
    demo.renderer->commitMask(MASK_ALL);
    glClearColor(grey, grey, grey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // One frame pixel per unit, y down from the frame's top left corner.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, clientWidth, clientHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    // The corners run clockwise on the screen, which GL takes for a back face by default, so
    // culling would drop the quad.
    glDisable(GL_CULL_FACE);

    Array<AlphaQuad> quads;
    quads.setCount(1);
    AlphaQuad &quad = quads[0];
    const float x0 = placement.left, y0 = placement.top;
    // The factor 2 is the two repeats: 64 texels at minification 4 give a quad 32 pixels wide.
    const float x1 = x0 + 2.0f * float(texture.width) / placement.minificationX;
    const float y1 = y0 + 2.0f * float(texture.height) / placement.minificationY;
    // Texture (0, 0) at corner 0, rows going down the frame as they go down the image.
    const vec3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    memcpy(quad.corners, corners, sizeof(corners));
    quad.centre = vec3{0.5f * (x0 + x1), 0.5f * (y0 + y1), 0};
    quad.distance = 0;
    quad.repeatS = quad.repeatT = 2;
    quad.texture = texture.ids[filtering];
    quad.texSize = vec2{float(texture.width), float(texture.height)};
    demo.drawAlphaQuads(quads);

    demo.snapshot(image);
    demo.endFrame();
}

void CoverageMeter::draw(const CoverageTexture &texture, Filtering filtering, const QuadPlacement &placement,
                         int mode, bool contrast, std::vector<float> &coverage) {
    run.demo->mode = mode;
    run.demo->alphaContrast = contrast;
    Image black, white;
    drawOver(texture, filtering, placement, 0.0f, black);
    drawOver(texture, filtering, placement, 1.0f, white);
    const size_t pixels = size_t(size) * size_t(size);
    coverage.resize(pixels);
    const unsigned char *b = black.getPixels(), *w = white.getPixels();
    for (size_t i = 0; i < pixels; i++) {
        const size_t at = 3 * i;
        // The texture's own colour is in both frames and cancels out. With a difference of 191 in
        // each channel the sum is 573, and 1 - 573 / 765 gives a coverage of about 0.25.
        const int difference = (w[at] - b[at]) + (w[at + 1] - b[at + 1]) + (w[at + 2] - b[at + 2]);
        coverage[i] = 1.0f - float(difference) / (3.0f * 255.0f);
    }
}
