#pragma once

#include "foundation/Array.h"
#include "foundation/Vector.h"
#include "framework/GLApplication.h"

class GLModel;

// The ways of drawing the see-through objects, as the "Mode: " item shows them.
enum {
    MODE_ALPHA_BLEND = 0,
    MODE_ALPHA_TO_COVERAGE = 1,
    MODE_ALPHA_TEST = 2,
};

constexpr int ALPHA_QUAD_COUNT = 10;

// One see-through object of the corridor, built anew every frame.
struct AlphaQuad {
    vec3 corners[4];          // in drawing order; texture (0, 0) at corner 0
    vec3 centre;              // mean of the corners
    float distance;           // squared distance from the camera; alpha-blend mode only
    float repeatS, repeatT;   // how often the texture repeats across the quad
    int texture;              // renderer texture id
    vec2 texSize;             // the texture's edge length in texels, both components
};

// The alpha demo: a lightmapped corridor with ten fences and grates drawn by
// alpha blending, alpha to coverage or alpha testing, each with or without
// the alpha-contrast shader.
class DemoApp : public GLApplication {
public:
    void initGUI() override;
    bool init() override;
    bool exit() override;
    void selectPixelFormat(PixelFormat &format) override;
    bool load() override;
    bool unload() override;
    bool drawFrame() override;
    void resetCamera() override;
    String describeState() const override;
    bool hasOption(const char *name) const override;
    bool setOption(const char *name, const char *value) override;
    const char *optionsUsage() const override;
    DataLocation dataLocation() const override;

    GLModel *model = nullptr;
    int baseTextures[3] = {-1, -1, -1};
    int lightMap = -1;
    int fenceTexture = -1;
    int grate1Texture = -1;
    int grate4bTexture = -1;
    int grateTexture = -1;
    int mipLevelTexture = -1;
    int alphaShader = -1;

    int mode = MODE_ALPHA_TO_COVERAGE;
    bool alphaContrast = true;
    // What initGUI starts with: the defaults, or what --mode and --contrast chose.
    int startMode = MODE_ALPHA_TO_COVERAGE;
    bool startContrast = true;

    // Draws see-through objects the way the frame draws its ten: in the
    // current mode (sorted farthest first from position in alpha blend),
    // through the alpha shader when alphaContrast, with the matrices, face
    // culling and depth buffer as they are.
    void drawAlphaQuads(Array<AlphaQuad> &quads);

private:
    // The ten objects in table order, with the textures loaded for them.
    void buildQuads(AlphaQuad quads[ALPHA_QUAD_COUNT]) const;
    bool makeMipLevelTexture();
    void drawCorridor();
    void drawQuads();
};
