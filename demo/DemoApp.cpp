/*
 * Lets the user compare three ways of drawing see-through quads, with or without a contrast
 * shader, one at a time, side by side or blinking. The menu, keys and console commands change the
 * fields mode, alphaContrast, views and blinking, and drawFrame reads them anew for the next
 * picture. From there drawScene draws the corridor first, then drawQuads builds the quads, times
 * them and hands them to drawAlphaQuads. While it draws, drawFrame overwrites mode and
 * alphaContrast with what a view or the blink shows, and puts the user's choice back before it
 * returns. Command-line options write the start values, so they count only if set before initGUI
 * copies them.
 */
#include "demo/DemoApp.h"

#include "foundation/Matrix.h"
#include "foundation/ErrorLog.h"
#include "framework/Config.h"
#include "framework/KeyNames.h"
#include "framework/MenuSystem.h"
#include "framework/Tokenizer.h"
#include "image/Image.h"
#include "opengl/GLExtensions.h"
#include "platform/Platform.h"
#include "renderer/Renderer.h"
#include "scene/GLModel.h"
#include "scene/LightmapCoords.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// Indexed by the mode value itself here, in choiceText and in the view labels, so the order must
// match the MODE_ constants.
const char *const modeNames[] = {"Alpha blend", "Alpha to coverage", "Alpha testing"};
// What the chosen mode and contrast may blink with, as "Blink with: " shows it.
const char *const blinkNames[] = {"Choice before",          "Alpha blend, contrast off",
                                  "Alpha blend, contrast on", "Alpha to coverage, contrast off",
                                  "Alpha to coverage, contrast on", "Alpha testing, contrast off",
                                  "Alpha testing, contrast on"};
// The same modes as --mode names them.
const char *const modeOptions[] = {"blend", "coverage", "testing"};

// One row of the table of see-through objects: corners in drawing order, how
// often the texture repeats across, which texture, its edge length in texels.
struct QuadSpec {
    vec3 corners[4];
    float repeatS, repeatT;
    // A pointer to the field, not a texture id: the table is fixed before any texture is loaded.
    // buildQuads looks the id up through it, so an id stored later is still picked up.
    int DemoApp::*texture;
    float texSize;
};

// Alpha to coverage and alpha testing draw the rows in this order, while alpha blend sorts them by
// distance. A missing row would be filled with zeros, and buildQuads would then go through a null
// member pointer.
const QuadSpec quadSpecs[ALPHA_QUAD_COUNT] = {
    {{{-384, 192, 288}, {-128, 192, 288}, {-128, -192, 288}, {-384, -192, 288}}, 3, 4, &DemoApp::fenceTexture, 512},
    {{{-384, 192, -288}, {-128, 192, -288}, {-128, -192, -288}, {-384, -192, -288}}, 3, 4, &DemoApp::fenceTexture, 512},
    {{{528, 192, -128}, {528, 192, 128}, {528, -192, 128}, {528, -192, -128}}, 3, 4, &DemoApp::fenceTexture, 512},
    {{{560, 192, -128}, {560, 192, 128}, {560, -192, 128}, {560, -192, -128}}, 3, 4, &DemoApp::fenceTexture, 512},
    {{{384, 192, 288}, {128, 192, 288}, {128, -192, 288}, {384, -192, 288}}, 3, 4, &DemoApp::grate1Texture, 1024},
    {{{384, 192, -288}, {128, 192, -288}, {128, -192, -288}, {384, -192, -288}}, 3, 4, &DemoApp::grate1Texture, 1024},
    {{{960, 192, 288}, {704, 192, 288}, {704, -192, 288}, {960, -192, 288}}, 3, 4, &DemoApp::grate4bTexture, 128},
    {{{960, 192, -288}, {704, 192, -288}, {704, -192, -288}, {960, -192, -288}}, 3, 4, &DemoApp::grate4bTexture, 128},
    {{{-384, 288, 128}, {-128, 288, 128}, {-128, 288, -128}, {-384, 288, -128}}, 1, 1, &DemoApp::grateTexture, 256},
    {{{384, 288, 128}, {128, 288, 128}, {128, 288, -128}, {384, 288, -128}}, 1, 1, &DemoApp::grateTexture, 256},
};

// Farthest first. Only the sign of the truncated difference matters to the
// sort, so it is taken without converting a possibly huge float to int.
int compareDistance(const AlphaQuad *a, const AlphaQuad *b) {
    // With squared distances of 90000 for a and 250000 for b, d is 160000 and the result is 1, so
    // b, the farther one, comes first. Values less than 1 apart count as equal.
    float d = b->distance - a->distance;
    if (d >= 1.0f) return 1;
    if (d <= -1.0f) return -1;
    return 0;
}

// glLoadMatrixf reads its sixteen floats column by column, hence the transpose. The matrix mode
// stays as set here, so the order of calls decides which stack is current afterwards.
void loadMatrix(GLenum matrixMode, const mat4 &m) {
    glMatrixMode(matrixMode);
    glLoadMatrixf(transpose(m).data());
}

} // namespace

void DemoApp::initGUI() {
    // The last and the current choice start out equal, so the first followChoice finds no change
    // to record.
    mode = lastMode = previousMode = startMode;
    alphaContrast = lastContrast = startContrast;
    // The opposite contrast gives the blink two different pictures even before the user has
    // changed anything.
    previousContrast = !startContrast;
    // The item edits mode in place without going through setMode, which is why drawFrame calls
    // followChoice too. The index is kept so that setMode can refresh the text shown.
    modeItem = menus->root->addItem("Mode: ", &mode, MenuItemKind::Int, 0, 2, modeNames);
    contrastItem = menus->root->addItem("Alpha contrast: ", &alphaContrast, MenuItemKind::Bool, 0, 1);
    menus->root->addItem("Blink with: ", &blinkWith, MenuItemKind::Int, 0, 6, blinkNames);
    addKnobItems();
    GLApplication::initGUI();
    const struct {
        const char *label;
        int *binding;
    } bindings[] = {
        {"Alpha blend: ", &keyModeBlend}, {"Alpha to coverage: ", &keyModeCoverage},
        {"Alpha testing: ", &keyModeTest}, {"Alpha contrast: ", &keyContrast}, {"Views: ", &keyViews},
        {"Blink: ", &keyBlink}, {"Difference: ", &keyDifference}, {"Focus left: ", &keyFocusLeft},
        {"Focus right: ", &keyFocusRight}, {"Focus up: ", &keyFocusUp}, {"Focus down: ", &keyFocusDown},
    };
    // The items point at the key fields themselves, so onBoundKey and the key help work with a
    // rebound key straight away.
    for (const auto &b : bindings) controlsMenu->addItem(b.label, b.binding, MenuItemKind::Key, 0, 0);
}

void DemoApp::setMode(int newMode) {
    // The first call records a menu change made since the last frame, the second the change made
    // here. If the menu has just turned contrast off and a key then picks testing, the choice
    // before becomes the old mode with contrast off, not the older one with it on.
    followChoice();
    mode = newMode;
    followChoice();
    // modeItem is -1 until initGUI has added the item; before that there is no text to refresh.
    if (modeItem >= 0) menus->root->items[unsigned(modeItem)]->showValue();
}

void DemoApp::setAlphaContrast(bool on) {
    followChoice();
    alphaContrast = on;
    followChoice();
    if (contrastItem >= 0) menus->root->items[unsigned(contrastItem)]->showValue();
}

namespace {

String choiceText(int choiceMode, bool contrast) {
    // A mode outside the table gives "?" instead of a read past its end.
    String choice(choiceMode >= 0 && choiceMode <= MODE_ALPHA_TEST ? modeNames[choiceMode] : "?");
    // The space after \xB7 also ends the hex escape: the c of "contrast" is a hex digit and would
    // otherwise be taken into it.
    choice += contrast ? " \xB7 contrast on" : " \xB7 contrast off";
    return choice;
}

}  // namespace

String DemoApp::describeChoice() const {
    return choiceText(mode, alphaContrast);
}

String DemoApp::describeState() const {
    // The same test as in drawFrame: a blinking frame is a single view whatever the layout, so it
    // gets the single view's text.
    if (views != VIEWS_SINGLE && !blinking) return describeViews();
    int shownMode = mode;
    bool shownContrast = alphaContrast;
    // Outside drawFrame, mode holds the user's choice, so what is on screen has to be worked out
    // from the blink clock.
    if (blinking) blinkChoice(shownMode, shownContrast);
    String state = choiceText(shownMode, shownContrast);
    if (blinking) {
        int otherMode;
        bool otherContrast;
        blinkOther(otherMode, otherContrast);
        state += " \xB7 blinking with ";
        // Names the half that is not on screen: the other choice while the user's own is shown,
        // and the user's own while the other is.
        state += shownMode == mode && shownContrast == alphaContrast ? choiceText(otherMode, otherContrast)
                                                                     : describeChoice();
    }
    state += "\nquads ";
    state += quadTimeText(shownMode, shownContrast);
    state.appendFormat(" \xB7 %d of %d samples \xB7 %dx%d", frameSamples(), pixelFormat.sampleCount, clientWidth,
                       clientHeight);
    const String knobs = describeKnobs();
    if (knobs.getLength() > 0) {
        state += "\n";
        state += knobs;
    }
    return state;
}

String DemoApp::describeViews() const {
    String state(views == VIEWS_SIX ? "Six views" : alphaContrast ? "Three views \xB7 contrast on"
                                                                  : "Three views \xB7 contrast off");
    state.appendFormat(" \xB7 %d of %d samples \xB7 %dx%d", frameSamples(), pixelFormat.sampleCount, clientWidth,
                       clientHeight);
    // The bar has no line to spare: the knobs join the first one.
    const String knobs = describeKnobs();
    // A separator goes in before the first character and in place of each line break, so "a\nb" is
    // appended as " \xB7 a \xB7 b". An empty text adds nothing, not even a separator.
    for (const char *c = knobs.getString(); *c; c++) {
        if (c == knobs.getString() || *c == '\n') state += " \xB7 ";
        if (*c != '\n') state.append(c, 1);
    }
    if (views == VIEWS_SIX)
        state.appendFormat("\n%s %s %s %s: outlined choice", getKeyLabel(keyModeBlend), getKeyLabel(keyModeCoverage),
                           getKeyLabel(keyModeTest), getKeyLabel(keyContrast));
    else
        state.appendFormat("\n%s %s %s: outlined \xB7 %s contrast", getKeyLabel(keyModeBlend),
                           getKeyLabel(keyModeCoverage), getKeyLabel(keyModeTest), getKeyLabel(keyContrast));
    state.appendFormat(" \xB7 %s views \xB7 %s loupe", getKeyLabel(keyViews), getKeyLabel(keyLoupe));
    state += "\n";
    state += describeInspectionKeys();
    return state;
}

// Has to agree with setOption, which handles the first two names itself and passes the others to
// setKnobOption.
bool DemoApp::hasOption(const char *name) const {
    for (const char *option :
         {"--mode", "--contrast", "--samples", "--threshold", "--mip-bias", "--anisotropy", "--texture"})
        if (strcmp(name, option) == 0) return true;
    return false;
}

void DemoApp::listKeys(Array<KeyHelp> &keys) const {
    GLApplication::listKeys(keys);
    const KeyHelp demoKeys[] = {
        {{&keyModeBlend}, nullptr, "blend", "alpha blend", true},
        {{&keyModeCoverage}, nullptr, "coverage", "alpha to coverage", false},
        {{&keyModeTest}, nullptr, "testing", "alpha testing", false},
        {{&keyContrast}, nullptr, "contrast", "alpha contrast on or off", false},
        {{&keyViews}, nullptr, "views",
         "one view, the three modes side by side, six views (contrast off above, on below)", false},
    };
    for (const KeyHelp &entry : demoKeys) keys.add(entry);
    listInspectionKeys(keys);
}

void DemoApp::listInspectionKeys(Array<KeyHelp> &keys) const {
    const KeyHelp inspection[] = {
        {{&keyBlink}, nullptr, "blink",
         "blink: the choice and the one before it (or the menu's \"Blink with: \") in turn; again, it stops", true},
        {{&keyDifference}, nullptr, "difference",
         "difference: each pixel's change since the frame before, 4 times amplified; again, it goes", false},
        {{&keyFocusUp, &keyFocusLeft, &keyFocusDown, &keyFocusRight}, nullptr, ", mouse: focus",
         "move the focus up, left, down, right; with the mouse released it follows the cursor", false},
    };
    for (const KeyHelp &entry : inspection) keys.add(entry);
}

String DemoApp::describeInspectionKeys() const {
    Array<KeyHelp> keys;
    listInspectionKeys(keys);
    return describeKeyTable(keys);
}

bool DemoApp::onBoundKey(unsigned key) {
    const int k = static_cast<int>(key);
    // The first match in this chain wins when two actions share a key. The views key steps through
    // 0, 1, 2 and back to 0.
    if (k == keyModeBlend) setMode(MODE_ALPHA_BLEND);
    else if (k == keyModeCoverage) setMode(MODE_ALPHA_TO_COVERAGE);
    else if (k == keyModeTest) setMode(MODE_ALPHA_TEST);
    else if (k == keyContrast) setAlphaContrast(!alphaContrast);
    else if (k == keyViews) views = (views + 1) % 3;
    else if (k == keyBlink) {
        blinking = !blinking;
        // Starting from zero shows the user's own choice for the first half second, then the
        // other.
        blinkClock = 0;
    } else if (k == keyDifference) differenceVisible = !differenceVisible;
    else if (k == keyFocusLeft || k == keyFocusRight || k == keyFocusUp || k == keyFocusDown) {
        // A step of a thirtieth of the frame's height, across or up.
        const int step = clientHeight / 30 > 1 ? clientHeight / 30 : 1;
        // A frame 1080 pixels high gives steps of 36; below 60 pixels the step stays at 1, so a
        // press does not shrink to nothing. Up is positive because GL counts rows from the bottom.
        moveFocus(k == keyFocusLeft ? -step : k == keyFocusRight ? step : 0,
                  k == keyFocusDown ? -step : k == keyFocusUp ? step : 0);
    } else return false;
    return true;
}

const char *DemoApp::commandsHelp() const {
    return "mode blend|coverage|testing: how the see-through objects are drawn\n"
           "contrast on|off: the alpha-contrast shader\n"
           "samples N: samples a pixel asks of the frame (0: none)\n"
           "threshold T: alpha testing lets alpha above T (0 to 1) through\n"
           "mipbias B: levels added to the see-through textures' mip level (-4 to 4)\n"
           "anisotropy on|off: anisotropic filtering of the see-through textures\n"
           "texture fence|grate1|grate4b|grate FILE|builtin: your image (DDS, TGA, BMP, PCX) in place of one";
}

bool DemoApp::processCommand(String &response) {
    Tokenizer tokens(1);
    tokens.setString(consoleLine.getString());
    const char *token = tokens.next(isAlphabetical);
    // Both comparisons are kept as flags because the word itself is overwritten when the value is
    // read further down.
    const bool modeCommand = token && strcasecmp(token, "mode") == 0;
    const bool contrastCommand = token && strcasecmp(token, "contrast") == 0;
    if (token && !modeCommand && !contrastCommand) {
        // The token buffer is reused by the next call; keep the word.
        const String word(token);
        if (processKnobCommand(word.getString(), tokens.restOfLine(), response)) return true;
    }
    // An empty line, which has no token, ends up here as well and is left to the base class.
    if (!modeCommand && !contrastCommand) return GLApplication::processCommand(response);

    // Without a word the command answers with the state as it is.
    const char *value = tokens.next(isAlphabetical);
    if (value && modeCommand) {
        int chosen = -1;
        for (int m = MODE_ALPHA_BLEND; m <= MODE_ALPHA_TEST; m++)
            if (strcasecmp(value, modeOptions[m]) == 0) chosen = m;
        // A wrong word changes nothing, but the answer is still true: the command was recognised,
        // and the usage text is its response.
        if (chosen < 0) {
            response = "Usage: mode blend|coverage|testing";
            return true;
        }
        setMode(chosen);
    } else if (value) {
        if (strcasecmp(value, "on") != 0 && strcasecmp(value, "off") != 0) {
            response = "Usage: contrast on|off";
            return true;
        }
        setAlphaContrast(strcasecmp(value, "on") == 0);
    }
    response = describeChoice();
    return true;
}

bool DemoApp::setOption(const char *name, const char *value) {
    if (!value) return false;
    if (strcmp(name, "--mode") == 0) {
        for (int m = MODE_ALPHA_BLEND; m <= MODE_ALPHA_TEST; m++) {
            if (strcmp(value, modeOptions[m]) == 0) {
                // Only the start value is set; initGUI copies it into mode. Unlike the console
                // command, the option is matched with its case.
                startMode = m;
                return true;
            }
        }
        return false;
    }
    if (strcmp(name, "--contrast") == 0) {
        if (strcmp(value, "on") != 0 && strcmp(value, "off") != 0) return false;
        startContrast = strcmp(value, "on") == 0;
        return true;
    }
    return setKnobOption(name, value);
}

const char *DemoApp::optionsUsage() const {
    return "  --mode blend|coverage|testing\n"
           "                          start in alpha blend, alpha to coverage (default) or alpha testing\n"
           "  --contrast on|off       start with the alpha-contrast shader on (default) or off\n"
           "  --samples N             samples a pixel asks of the frame (default 6; the GL gives what it has)\n"
           "  --threshold T           alpha testing lets alpha above T (0 to 1, default 0.5) through\n"
           "  --mip-bias B            levels added to the see-through textures' mip level (-4 to 4, default 0)\n"
           "  --anisotropy on|off     anisotropic filtering of the see-through textures (default on)\n"
           "  --texture NAME=FILE     your image in place of see-through texture NAME: fence, grate1,\n"
           "                          grate4b or grate (DDS, TGA, BMP or PCX; a DDS keeps its mip levels)\n"
           "                          (none of these is kept: every run starts at the defaults)\n";
}

Application::DataLocation DemoApp::dataLocation() const {
    // Installed, the data tree sits in share/alphademo (see cmake/Install.cmake).
    // A copy that lacks one of these files is still the data folder: the
    // file is then missed by name, not replaced by some other folder's.
    static const char *const files[] = {"alphaTweak.shd", "LightMap.dds", nullptr};
    // The list is static, so it outlives this call, and the nullptr marks its end.
    return DataLocation{"AlphaDemo", files, "alphademo"};
}

bool DemoApp::init() {
    model = new GLModel();
    // Without the file the corridor is empty and the quads still draw, on
    // black: that is said, or the picture looks like a fault of the modes.
    const char *modelFile = "../Models/Corridor/Map.tmdl";
    // A missing model is reported and start-up goes on; only lightmap coordinates that do not fit
    // make init fail.
    if (!model->loadFromFile(modelFile)) reportUnusableFile(modelFile, "not a model file", "the corridor is not drawn");
    if (!assignLightmapCoords(*model)) {
        platform::showMessageBox("Error", "Lightmap too small");
        return false;
    }
    speed = 500;
    return true;
}

bool DemoApp::exit() {
    delete model;
    // drawCorridor tests this pointer, so it must not be left pointing at the deleted model.
    model = nullptr;
    return true;
}

void DemoApp::resetCamera() {
    // At the corridor's west end, looking down it along +x.
    position = vec3{-500, -64, 0};
    wx = 0;
    // Minus a quarter turn in radians: it swings GL's default view along -z round to +x.
    wy = -1.5707964f;
    wz = 0;
}

void DemoApp::selectPixelFormat(PixelFormat &format) {
    // This is a request. The legend therefore shows pixelFormat.sampleCount beside the samples in
    // use, not this number.
    format.sampleCount = askedSamples;
}

bool DemoApp::load() {
    if (!GL_ARB_multisample) {
        addError("No multisample support (GL_ARB_multisample)\n");
        return false;
    }
    if (!GL_ARB_shader_objects || !GL_ARB_vertex_shader || !GL_ARB_fragment_shader || !GL_ARB_shading_language_100) {
        addError("No GLSL support (GL_ARB_shader_objects, GL_ARB_vertex_shader, GL_ARB_fragment_shader, "
                 "GL_ARB_shading_language_100)\n");
        return false;
    }

    // A negative id means failure, and load gives up at the first one. Both shaders come from the
    // same file, the second with ALPHA_BLEND_ONLY defined.
    if ((alphaShader = renderer->loadShader("alphaTweak.shd")) < 0) return false;
    if ((blendShader = renderer->loadShader("alphaTweak.shd", "#define ALPHA_BLEND_ONLY\n")) < 0) return false;

    // Without the font the overlay is not drawn; loadFont says why.
    loadFont("../Textures/Fonts/Future.font", "../Textures/Fonts/Future.dds");

    if ((baseTextures[0] = renderer->loadTexture("../Textures/floor_wood_3.dds", 0)) < 0) return false;
    if ((baseTextures[1] = renderer->loadTexture("../Textures/floor6.dds", 0)) < 0) return false;
    if ((baseTextures[2] = renderer->loadTexture("../Textures/floor_wood_4.dds", 0)) < 0) return false;
    if ((lightMap = renderer->loadTexture("LightMap.dds", TEX_NO_MIPMAPS | TEX_NO_ANISOTROPY)) < 0) return false;
    // quadSpecs refers to these four fields, so buildQuads finds their ids without further setup.
    if ((fenceTexture = renderer->loadTexture("../Textures/fence.dds", 0)) < 0) return false;
    if ((grate1Texture = renderer->loadTexture("../Textures/grate1.dds", 0)) < 0) return false;
    if ((grate4bTexture = renderer->loadTexture("../Textures/grate4b.dds", 0)) < 0) return false;
    if ((grateTexture = renderer->loadTexture("../Textures/grate.dds", 0)) < 0) return false;

    // model is used without a test, so init must have run before load.
    model->createBuffers();
    if (!makeMipLevelTexture()) return false;
    loadKnobs();
    return true;
}

// A 64x64 intensity texture whose level i holds 64 >> i everywhere, the edge
// length of that level: the alpha shader reads from it which mip level the
// hardware picks for a lookup.
bool DemoApp::makeMipLevelTexture() {
    Image *image = new Image();
    int nLevels = 0;
    // Sizes 64, 32, 16, 8, 4, 2 and 1 make 7 levels.
    for (int size = 64; size > 0; size >>= 1) nLevels++;
    unsigned bytes = 0;
    // The sum of the squares, 4096 + 1024 + 256 + 64 + 16 + 4 + 1, is 5461 bytes at one byte a
    // texel.
    for (int i = 0; i < nLevels; i++) bytes += unsigned(64 >> i) * unsigned(64 >> i);
    unsigned char *pixels = static_cast<unsigned char *>(malloc(bytes));
    // The buffer is still unfilled at this point; the loop below writes the levels through the
    // image, which knows where each one starts.
    image->loadFromMemory(pixels, 64, 64, FORMAT_I8, true, true);
    // The levels hold 64, 32, 16 and so on down to 1. No two are alike, so the value read
    // identifies the level.
    for (int i = 0; i < image->getMipMapCount(); i++)
        memset(image->getPixels(i), 64 >> i, size_t(image->getWidth(i)) * size_t(image->getHeight(i)));
    mipLevelTexture = renderer->addTexture(image, TEX_NO_ANISOTROPY);
    return mipLevelTexture >= 0;
}

bool DemoApp::unload() {
    // The queries belong to the context that goes now.
    for (auto &timers : quadTimers)
        for (GLTimer &timer : timers) timer.release();
    return true;
}

int DemoApp::viewCount() const {
    return views == VIEWS_SIX ? 6 : views == VIEWS_THREE ? 3 : 1;
}

float DemoApp::overlayBar() const {
    // Tall enough for the counter and three lines of the legend.
    const bool shown = showFPS || frameGraphVisible;
    // Zero gives the views the full height when there is nothing to show above them. A blinking
    // frame has no bar because one view fills it.
    return views != VIEWS_SINGLE && !blinking && shown ? 0.13f : 0.0f;
}

DemoView DemoApp::getView(int i) const {
    const int width = clientWidth, height = clientHeight;
    if (views == VIEWS_SINGLE) return DemoView{0, 0, width, height, 0, 0, mode, alphaContrast};
    // drawFrame rounds the bar with the same expression, and the two must stay alike or a strip is
    // left uncleared or overlapped. At a height of 1080 the bar is 140 pixels and 940 are left for
    // the views.
    const int below = height - int(overlayBar() * float(height) + 0.5f);
    const int column = i % 3, row = i / 3;
    DemoView view;
    // Taking both edges from the full width leaves no gap when it does not divide by three: 1000
    // pixels give x at 0, 333 and 666, and widths of 333, 333 and 334.
    view.x = column * width / 3;
    view.width = (column + 1) * width / 3 - view.x;
    if (views == VIEWS_THREE) {
        view.y = 0;
        view.height = below;
    } else {
        // Rows from the top; GL counts from the bottom.
        const int bottomHeight = below - below / 2;
        // The lower row takes the odd pixel. Of 941 pixels the upper row gets 470, starting at y
        // 471, and the lower one 471.
        view.y = row == 0 ? bottomHeight : 0;
        view.height = row == 0 ? below / 2 : bottomHeight;
    }
    // Needs the view's width and height, so it comes after both are set.
    focusRegion(view.width, view.height, view.regionX, view.regionY);
    // The column number serves as the mode, which relies on the MODE_ constants running from 0 to
    // 2.
    view.mode = column;
    view.alphaContrast = views == VIEWS_THREE ? alphaContrast : row == 1;
    return view;
}

void DemoApp::blinkOther(int &otherMode, bool &otherContrast) const {
    // Undoes 1 + 2 * mode + contrast: a blinkWith of 4 gives mode 3 / 2 = 1 and, as 3 is odd,
    // contrast on, matching entry 4 of blinkNames.
    otherMode = blinkWith > 0 ? (blinkWith - 1) / 2 : previousMode;
    otherContrast = blinkWith > 0 ? (blinkWith - 1) % 2 == 1 : previousContrast;
}

void DemoApp::blinkChoice(int &shownMode, bool &shownContrast) const {
    // Even half seconds show the user's choice, odd ones the other. At 0.7 s the quotient is 1.4,
    // cut to 1, so the other is shown; at 1.3 s it is 2.6, cut to 2, and the choice is back.
    if (int(blinkClock / BLINK_SECONDS) % 2 == 1) {
        blinkOther(shownMode, shownContrast);
    } else {
        shownMode = mode;
        shownContrast = alphaContrast;
    }
}

void DemoApp::followChoice() {
    // Mode and contrast count as one choice. Returning when neither has changed keeps the choice
    // before intact over the many frames without a change.
    if (mode == lastMode && alphaContrast == lastContrast) return;
    previousMode = lastMode;
    previousContrast = lastContrast;
    lastMode = mode;
    lastContrast = alphaContrast;
}

float DemoApp::quadMilliseconds(int quadMode, bool contrast) const {
    // The contrast serves as index 0 or 1. quadMode is not checked and must be one of the three
    // modes.
    return quadTimers[quadMode][contrast].milliseconds();
}

String DemoApp::quadTimeText(int quadMode, bool contrast) const {
    if (!GLTimer::supported()) return String("n/a");
    float ms = quadMilliseconds(quadMode, contrast);
    // A negative time means that no result has arrived yet.
    if (ms < 0) return String("-- ms");
    char text[32];
    snprintf(text, sizeof(text), "%.2f ms", static_cast<double>(ms));
    return String(text);
}

bool DemoApp::drawFrame() {
    applyKnobs();
    // Must come before the blink writes to mode, or the picture being blinked to would be recorded
    // as a choice of the user's.
    followChoice();
    const int chosenMode = mode;
    const bool chosenContrast = alphaContrast;
    if (blinking) {
        blinkClock += frameTime;
        // The fields themselves are the output here, so drawScene and the quad timers follow the
        // blink. The user's choice is already saved above.
        blinkChoice(mode, alphaContrast);
    }
    if (views == VIEWS_SINGLE || blinking) {
        drawScene(clientWidth, clientHeight);
        mode = chosenMode;
        alphaContrast = chosenContrast;
        return true;
    }
    // Only the bar, if any, is left to clear: the views cover the rest.
    const int bar = int(overlayBar() * float(clientHeight) + 0.5f);
    if (bar > 0) {
        // Scissor rows count from the bottom, so the bar at the top starts at clientHeight - bar.
        glScissor(0, clientHeight - bar, clientWidth, bar);
        glEnable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    // Each view is its region of the single view, drawn in its own mode;
    // the chosen mode and contrast come back afterwards.
    for (int i = 0; i < viewCount(); i++) {
        // getView reads alphaContrast, which this loop overwrites. That works because in three
        // views the same value is written back, and in six the row decides.
        const DemoView view = getView(i);
        mode = view.mode;
        alphaContrast = view.alphaContrast;
        beginViewPass(view.x, view.y, view.width, view.height, view.regionX, view.regionY);
        // The size passed is the whole frame's, not the view's, so the projection matches the
        // single view and the view pass picks out its region.
        drawScene(clientWidth, clientHeight);
        endViewPass();
    }
    mode = chosenMode;
    alphaContrast = chosenContrast;
    return true;
}

void DemoApp::drawViewMarks() {
    if (views == VIEWS_SINGLE || blinking || !renderer) return;
    // The chosen mode (and, of six, contrast) in a frame two pixels wide inside its view.
    const float w = float(clientWidth), h = float(clientHeight);
    for (int i = 0; i < viewCount(); i++) {
        const DemoView view = getView(i);
        // mode and alphaContrast hold the user's choice again by now, and exactly one view of
        // either layout matches it.
        if (view.mode != mode || view.alphaContrast != alphaContrast) continue;
        // Two one-pixel outlines, half a pixel and one and a half pixels in, run through pixel
        // centres and together make the two-pixel frame.
        for (float inset : {0.5f, 1.5f}) {
            const float left = (float(view.x) + inset) / w, right = (float(view.x + view.width) - inset) / w;
            // Overlay coordinates run from 0 to 1 downwards, views upwards in pixels, hence the
            // subtraction from h.
            const float top = (h - float(view.y + view.height) + inset) / h, bottom = (h - float(view.y) - inset) / h;
            const float box[] = {left, top, right, top, right, top, right, bottom,
                                 right, bottom, left, bottom, left, bottom, left, top};
            drawLines(box, 8, 1.0f, 0.85f, 0.2f);
        }
    }
    // The outline above needs no font; only the labels are left out without one.
    if (fontTexture == -1) return;
    applyOverlayState();
    const float charWidth = 0.018f, charHeight = 0.035f;
    for (int i = 0; i < viewCount(); i++) {
        const DemoView view = getView(i);
        String label(modeNames[view.mode]);
        label += view.alphaContrast ? ", contrast on\nquads " : ", contrast off\nquads ";
        label += quadTimeText(view.mode, view.alphaContrast);
        // Inside the view's bottom left corner.
        const float x = float(view.x) / w + 0.01f;
        // Leaves room for the label's two lines and a small margin: for a view at the bottom of
        // the frame, 1 - 0.07 - 0.01 = 0.92.
        const float y = 1.0f - float(view.y) / h - 2 * charHeight - 0.01f;
        drawText(label.getString(), x, y, charWidth, charHeight, 1, 1, 0.6f);
    }
}

void DemoApp::drawScene(int width, int height) {
    projection = perspectiveMatrix(1.5f, float(height) / float(width), 1, 4000);
    loadMatrix(GL_PROJECTION, projection);
    // The inverse of the camera's placement: the world is first moved by -position, then turned by
    // the opposite angles.
    modelview = rotateXY(-wx, -wy) * translate(-position);
    loadMatrix(GL_MODELVIEW, modelview);

    // The previous frame may have ended with depth writes off.
    renderer->commitMask(MASK_ALL);
    // glClear obeys the write masks, and alpha blend sets MASK_COLOR for its quads; without the
    // call above, old depths would survive into this picture.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_CULL_FACE);
    // The corridor goes first so that its colours and depths are there for the quads to blend over
    // and be hidden by.
    drawCorridor();

    // The see-through objects are seen from both sides.
    glDisable(GL_CULL_FACE);
    drawQuads();
}

void DemoApp::drawCorridor() {
    if (!model) return;
    for (unsigned i = 0; i < model->batches.getCount(); i++) {
        // Batches past the three base textures are drawn with the lightmap alone.
        renderer->setTexture(0, i < 3 ? baseTextures[i] : -1);
        renderer->setTexture(1, lightMap);
        // The texture choices above take effect with apply, so it belongs between them and the
        // draw.
        renderer->apply();
        static_cast<GLModelBatch *>(model->batches[i])->draw();
    }
}

void DemoApp::buildQuads(AlphaQuad quads[ALPHA_QUAD_COUNT]) const {
    for (int i = 0; i < ALPHA_QUAD_COUNT; i++) {
        const QuadSpec &spec = quadSpecs[i];
        AlphaQuad &quad = quads[i];
        memcpy(quad.corners, spec.corners, sizeof(quad.corners));
        // For the first row this is (-256, 0, 288), the point alpha blend measures the distance
        // to.
        quad.centre = 0.25f * (((spec.corners[0] + spec.corners[1]) + spec.corners[2]) + spec.corners[3]);
        quad.distance = 0;
        quad.repeatS = spec.repeatS;
        quad.repeatT = spec.repeatT;
        // Reads the DemoApp field named in the table, so a texture swapped since the last frame
        // shows at once.
        quad.texture = this->*spec.texture;
        quad.texSize = vec2{spec.texSize, spec.texSize};
    }
}

void DemoApp::drawQuads() {
    Array<AlphaQuad> quads;
    quads.setCount(ALPHA_QUAD_COUNT);
    buildQuads(quads.getArray());
    // mode and alphaContrast are those of the view being drawn, so side by side each view's time
    // goes to its own timer.
    GLTimer &timer = quadTimers[mode][alphaContrast];
    timer.begin();
    drawAlphaQuads(quads);
    timer.end();
}

void DemoApp::drawAlphaQuads(Array<AlphaQuad> &quads) {
    static const float corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

    switch (mode) {
    case MODE_ALPHA_BLEND:
        for (unsigned i = 0; i < quads.getCount(); i++) {
            vec3 d = position - quads[i].centre;
            // The squared length orders the quads just as the length would and saves the square
            // root.
            quads[i].distance = dot(d, d);
        }
        // Sorts the caller's array in place. The cast comes before the subtraction, so an empty
        // array gives a last index of -1, not a huge unsigned number.
        quads.sort(compareDistance, 0, int(quads.getCount()) - 1);
        break;
    case MODE_ALPHA_TO_COVERAGE:
        glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE_ARB);
        break;
    case MODE_ALPHA_TEST:
        glEnable(GL_ALPHA_TEST);
        // Alpha must exceed the threshold: at the default setting of 50, which is 0.5, a fragment
        // of exactly 0.5 is dropped.
        glAlphaFunc(GL_GREATER, alphaThresholdValue());
        break;
    }

    // The bias acts on the units the see-through textures are drawn from
    // (with contrast, the mip-level texture takes one of the two); the
    // contrast shader, which works out the level itself, is given it too.
    const float bias = mipBiasValue();
    const int biasedUnits = alphaContrast ? 2 : 1;
    if (bias != 0)
        for (int unit = 0; unit < biasedUnits; unit++) renderer->setTextureLodBias(unit, bias);

    for (unsigned i = 0; i < quads.getCount(); i++) {
        const AlphaQuad &quad = quads[i];
        if (alphaContrast) {
            renderer->setShader(mode == MODE_ALPHA_BLEND ? blendShader : alphaShader);
            renderer->setTexture("Derv", mipLevelTexture);
            renderer->setTexture("Base", quad.texture);
        } else {
            renderer->setTexture(0, quad.texture);
        }
        if (mode == MODE_ALPHA_BLEND) {
            renderer->setBlending(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, BLENDMODE_ADD);
            // Depth is left unwritten, so a blended quad cannot hide one drawn after it. The
            // far-to-near order takes care of the overlaps.
            renderer->setMask(MASK_COLOR);
        }
        renderer->apply();
        if (alphaContrast) {
            // Uniforms go to the program in use, so they are set after apply has made the shader
            // current.
            renderer->setUniform2f("texSize", quad.texSize);
            renderer->setUniform1i("alphaMode", mode);
            // A frame without multisampling may report 0 samples; the shader is given at least 1.
            renderer->setUniform1i("sampleCount", frameSamples() > 1 ? frameSamples() : 1);
            renderer->setUniform1f("alphaThreshold", alphaThresholdValue());
            renderer->setUniform1f("mipBias", bias);
        }

        glBegin(GL_QUADS);
        for (int k = 0; k < 4; k++) {
            // The texture coordinate comes before the vertex because glVertex takes the current
            // one with it. With repeats of 3 and 4, the corners get (0, 0), (3, 0), (3, 4) and (0,
            // 4).
            glTexCoord2f(corner[k][0] * quad.repeatS, corner[k][1] * quad.repeatT);
            glVertex3fv(&quad.corners[k].x);
        }
        glEnd();
    }

    // The bias stays with the texture units, so it is taken off the same ones again, or the
    // corridor and the overlay would be drawn with it.
    if (bias != 0)
        for (int unit = 0; unit < biasedUnits; unit++) renderer->setTextureLodBias(unit, 0);
    // These two states were switched on directly in GL, so they are switched off here before
    // anything else is drawn.
    if (mode == MODE_ALPHA_TO_COVERAGE) glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE_ARB);
    else if (mode == MODE_ALPHA_TEST) glDisable(GL_ALPHA_TEST);
}
