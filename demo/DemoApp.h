#pragma once

#include "foundation/Array.h"
#include "foundation/Vector.h"
#include "framework/GLApplication.h"
#include "opengl/GLTimer.h"

class GLModel;

// The ways of drawing the see-through objects, as the "Mode: " item shows them.
enum {
    MODE_ALPHA_BLEND = 0,
    MODE_ALPHA_TO_COVERAGE = 1,
    MODE_ALPHA_TEST = 2,
};

constexpr int ALPHA_QUAD_COUNT = 10;

// What V cycles through: one view in the chosen mode, the three modes side
// by side with the chosen contrast, the three modes without contrast above
// and with it below.
enum {
    VIEWS_SINGLE = 0,
    VIEWS_THREE = 1,
    VIEWS_SIX = 2,
};

// One view of the frame: where it is (pixels, bottom left corner first) and
// what it shows.
struct DemoView {
    int x, y, width, height;
    int mode;
    bool alphaContrast;
};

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
    // The mode and the contrast as the legend and the console name them
    // ("Alpha to coverage · contrast on").
    String describeChoice() const;
    bool hasOption(const char *name) const override;
    String describeKeys() const override;
    const char *commandsHelp() const override;
    bool processCommand(String &response) override;
    bool onBoundKey(unsigned key) override;
    // The overlay, then each view's label.
    void drawGUI() override;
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
    // The same shader built for alpha blend alone: its lookup's level bias is
    // fixed when it compiles, which costs a software rasteriser less than the
    // one the other modes choose per pixel, and it runs none of their branches.
    int blendShader = -1;

    int mode = MODE_ALPHA_TO_COVERAGE;
    bool alphaContrast = true;
    int views = VIEWS_SINGLE;
    // The demo's key bindings, shown and rebound in the Controls menu;
    // every run starts with these.
    int keyModeBlend = '1';
    int keyModeCoverage = '2';
    int keyModeTest = '3';
    int keyContrast = 'C';
    int keyViews = 'V';
    // What initGUI starts with: the defaults, or what --mode and --contrast chose.
    int startMode = MODE_ALPHA_TO_COVERAGE;
    bool startContrast = true;

    // Draws see-through objects the way the frame draws its ten: in the
    // current mode (sorted farthest first from position in alpha blend),
    // through the alpha shader when alphaContrast, with the matrices, face
    // culling and depth buffer as they are.
    void drawAlphaQuads(Array<AlphaQuad> &quads);

    // Mode and contrast as the menu sets them, its items showing the change.
    void setMode(int newMode);
    void setAlphaContrast(bool on);
    // How many views the current layout has, and view i of a frame of width
    // by height pixels (left to right, then top to bottom).
    int viewCount() const;
    DemoView getView(int i, int width, int height) const;
    // The time the see-through objects took in the GL in milliseconds, the
    // median of the last frames drawn with them; negative while there is
    // none (or the GL cannot time them).
    float quadMilliseconds(int quadMode, bool contrast) const;

private:
    // The ten objects in table order, with the textures loaded for them.
    void buildQuads(AlphaQuad quads[ALPHA_QUAD_COUNT]) const;
    bool makeMipLevelTexture();
    // A whole frame of width by height pixels in the current mode and contrast.
    void drawScene(int width, int height);
    void drawCorridor();
    void drawQuads();
    // "0.42 ms", "n/a" without timer queries, "-- ms" before the first result.
    String quadTimeText(int quadMode, bool contrast) const;

    // Root menu items of the mode and the contrast.
    int modeItem = -1, contrastItem = -1;
    GLTimer quadTimers[3][2];  // by mode, then contrast
};
