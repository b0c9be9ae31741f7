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

// The see-through textures, which a user's image may replace: fence, grate1,
// grate4b and grate, as --texture and "texture" name them.
constexpr int SEE_THROUGH_TEXTURES = 4;
extern const char *const seeThroughNames[SEE_THROUGH_TEXTURES];

// How many sample counts the "Samples: " item can offer at most.
constexpr int MAX_SAMPLE_CHOICES = 8;

// What V cycles through: one view in the chosen mode, the three modes side
// by side with the chosen contrast, the three modes without contrast above
// and with it below.
enum {
    VIEWS_SINGLE = 0,
    VIEWS_THREE = 1,
    VIEWS_SIX = 2,
};

// One view of the frame: where it is (pixels, bottom left corner first),
// the region of the single view it shows (its bottom left corner; the
// view's size) and in which mode and contrast.
struct DemoView {
    int x, y, width, height;
    int regionX, regionY;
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
    void listKeys(Array<KeyHelp> &keys) const override;
    const char *commandsHelp() const override;
    bool processCommand(String &response) override;
    bool onBoundKey(unsigned key) override;
    // Each view's label, and an outline on the one of the chosen mode and contrast.
    void drawViewMarks() override;
    // In the views side by side, the bar the legend and the graph keep to.
    float overlayBar() const override;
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
    int keyBlink = 'B';
    int keyDifference = 'D';
    int keyFocusLeft = 'J';
    int keyFocusRight = 'L';
    int keyFocusUp = 'I';
    int keyFocusDown = 'K';
    // What initGUI starts with: the defaults, or what --mode and --contrast chose.
    int startMode = MODE_ALPHA_TO_COVERAGE;
    bool startContrast = true;

    // The knobs that decide the result, as the menu, the console and the
    // command line set them (DemoKnobs.cpp); menu items edit the ints and
    // bools in place and the next frame takes the change.
    int askedSamples = 6;      // the samples asked of the frame (selectPixelFormat)
    int sampleChoice = 0;      // the "Samples: " item's entry in sampleCounts
    int alphaThreshold = 50;   // hundredths: alpha testing lets alpha above it through
    int mipBias = 0;           // tenths of a level added to the see-through textures' level of detail
    bool anisotropy = true;    // the see-through textures filtered anisotropically, as far as the GL goes
    // Per see-through texture: the built-in one, a user's file in its place
    // (empty: none) with its texture, and whether that is shown.
    int builtInTextures[SEE_THROUGH_TEXTURES] = {-1, -1, -1, -1};
    String userTextureFiles[SEE_THROUGH_TEXTURES];
    int userTextures[SEE_THROUGH_TEXTURES] = {-1, -1, -1, -1};
    int textureChoice[SEE_THROUGH_TEXTURES] = {0, 0, 0, 0};

    // The threshold and the bias as the GL takes them.
    float alphaThresholdValue() const { return float(alphaThreshold) / 100.0f; }
    float mipBiasValue() const { return float(mipBias) / 10.0f; }
    // Puts the user's image file in place of see-through texture slot, its
    // stored mip levels kept, and answers with its coverage per level at the
    // alpha-test threshold. A file that cannot be read is named with the
    // reason and the texture shown stays.
    bool replaceTexture(int slot, const char *fileName, String &response);
    // The legend's line of the knobs ("alpha test 0.40 \xB7 mip bias +0.0 \xB7
    // anisotropy 16x") and of the users' textures shown, once one differs
    // from the start; empty before, when the samples alone say them.
    String describeKnobs() const;

    // Draws see-through objects the way the frame draws its ten: in the
    // current mode (sorted farthest first from position in alpha blend),
    // through the alpha shader when alphaContrast, with the matrices, face
    // culling and depth buffer as they are.
    void drawAlphaQuads(Array<AlphaQuad> &quads);

    // Mode and contrast as the menu sets them, its items showing the change.
    void setMode(int newMode);
    void setAlphaContrast(bool on);
    // How many views the current layout has, and view i of the frame (left
    // to right, then top to bottom), below the bar while there is one.
    int viewCount() const;
    DemoView getView(int i) const;
    // Blink: the whole frame shows the single view of the chosen mode and
    // contrast and of the choice before it in turn, each BLINK_SECONDS.
    bool blinking = false;
    static constexpr float BLINK_SECONDS = 0.5f;
    // What the chosen mode and contrast blink with, as the "Blink with: "
    // item sets it: 0 the choice before, 1 + 2 * mode + contrast another.
    int blinkWith = 0;
    void blinkOther(int &otherMode, bool &otherContrast) const;
    // The choice the blink shows now.
    void blinkChoice(int &shownMode, bool &shownContrast) const;
    // The choice before the current one: until the first change, the
    // current mode with the other contrast.
    int previousMode = MODE_ALPHA_TO_COVERAGE;
    bool previousContrast = false;
    // The time the see-through objects took in the GL in milliseconds, the
    // median of the last frames drawn with them; negative while there is
    // none (or the GL cannot time them).
    float quadMilliseconds(int quadMode, bool contrast) const;

private:
    // The knobs' menu items, console commands and options (DemoKnobs.cpp).
    void addKnobItems();
    // A knob command: false when command is none of them.
    bool processKnobCommand(const char *command, const char *arguments, String &response);
    bool setKnobOption(const char *name, const char *value);
    // After the textures are loaded: the sample counts the GL gives, the
    // users' textures, anisotropy as chosen.
    void loadKnobs();
    // What the menu changed since the last frame, applied.
    void applyKnobs();
    void applyAnisotropy();
    // Shows texture slot's choice, built-in or the user's.
    void showTexture(int slot);
    void refreshKnobItems();

    // The ten objects in table order, with the textures loaded for them.
    void buildQuads(AlphaQuad quads[ALPHA_QUAD_COUNT]) const;
    bool makeMipLevelTexture();
    // A whole frame of width by height pixels in the current mode and contrast.
    void drawScene(int width, int height);
    void drawCorridor();
    void drawQuads();
    // "0.42 ms", "n/a" without timer queries, "-- ms" before the first result.
    String quadTimeText(int quadMode, bool contrast) const;
    // What the legend says in the views side by side: the layout, then what each key does there.
    String describeViews() const;
    // The blink, difference and focus keys, in the table of keys and as the legend's line of them.
    void listInspectionKeys(Array<KeyHelp> &keys) const;
    String describeInspectionKeys() const;
    // Notes a change of mode or contrast since the last call as the choice
    // before: at each key or command that changes them, and at each frame
    // for the menu's changes.
    void followChoice();
    int lastMode = MODE_ALPHA_TO_COVERAGE;
    bool lastContrast = true;
    float blinkClock = 0;

    // Root menu items of the mode and the contrast.
    int modeItem = -1, contrastItem = -1;
    // The knobs' menu items, the sample counts the GL gives and their names,
    // and what the last frame applied.
    int samplesItem = -1;
    int textureItems[SEE_THROUGH_TEXTURES] = {-1, -1, -1, -1};
    Array<int> sampleCounts;
    char sampleTexts[MAX_SAMPLE_CHOICES][8] = {};
    const char *sampleNames[MAX_SAMPLE_CHOICES] = {};
    const char *textureNames[SEE_THROUGH_TEXTURES][2] = {};
    int appliedSampleChoice = 0;
    bool appliedAnisotropy = true;
    int appliedTextureChoice[SEE_THROUGH_TEXTURES] = {0, 0, 0, 0};
    GLTimer quadTimers[3][2];  // by mode, then contrast
};
