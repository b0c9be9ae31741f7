// The knobs that decide how the see-through objects come out: the frame's
// samples, the alpha-test threshold, the mip bias and anisotropy of the
// see-through textures, and a user's own image in place of any of them;
// each in the menu, in the console and on the command line.

#include "demo/DemoApp.h"

#include "demo/UserTexture.h"
#include "framework/MenuSystem.h"
#include "renderer/Renderer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

// A slot is an index into this array. seeThroughTextures and textureLabels follow the same order,
// so a texture added here needs its entry at the same place in both.
const char *const seeThroughNames[SEE_THROUGH_TEXTURES] = {"fence", "grate1", "grate4b", "grate"};

namespace {

// Pointers to the fields that hold the texture id in use for each slot. loadKnobs reads the
// built-in ids out of them once, and showTexture then writes the chosen id back through them.
int DemoApp::*const seeThroughTextures[SEE_THROUGH_TEXTURES] = {&DemoApp::fenceTexture, &DemoApp::grate1Texture,
                                                                 &DemoApp::grate4bTexture, &DemoApp::grateTexture};
const char *const textureLabels[SEE_THROUGH_TEXTURES] = {"Fence: ", "Grate1: ", "Grate4b: ", "Grate: "};

// The ranges of the knobs, in the units the menu steps them by.
constexpr int MAX_SAMPLES_ASKED = 64;
constexpr int MIP_BIAS_TENTHS = 40;  // -4 to +4 levels

// The menu's names of the threshold in hundredths and the bias in tenths.
struct KnobNames {
    // The pointer arrays point into the text arrays of the same object, so a copied KnobNames
    // would still refer to the original's texts.
    char thresholdTexts[101][8];
    const char *threshold[101];
    char biasTexts[2 * MIP_BIAS_TENTHS + 1][8];
    const char *bias[2 * MIP_BIAS_TENTHS + 1];

    KnobNames() {
        for (int i = 0; i <= 100; i++) {
            snprintf(thresholdTexts[i], sizeof(thresholdTexts[i]), "%.2f", double(i) / 100.0);
            threshold[i] = thresholdTexts[i];
        }
        for (int i = 0; i <= 2 * MIP_BIAS_TENTHS; i++) {
            // Entry i stands for i - 40 tenths: 0 gives "-4.0", 40 gives "+0.0" and 80 gives
            // "+4.0".
            snprintf(biasTexts[i], sizeof(biasTexts[i]), "%+.1f", double(i - MIP_BIAS_TENTHS) / 10.0);
            bias[i] = biasTexts[i];
        }
    }
};

// Built on the first call and kept until the program ends, so the name pointers handed to the menu
// stay valid.
const KnobNames &knobNames() {
    static const KnobNames names;
    return names;
}

// A number given as a whole word, from lowest to highest; the command line
// and the console read the knobs alike.
bool readNumber(const char *text, double lowest, double highest, double &value) {
    // A null text means that no value was given; strtod must not see it.
    if (!text) return false;
    char *end;
    value = strtod(text, &end);
    // In turn this refuses text without a number, text with something left after it ("4x"), "nan"
    // and "inf", and numbers out of range. value is written even when the answer is false, so
    // callers use it after true alone.
    return end != text && *end == '\0' && std::isfinite(value) && value >= lowest && value <= highest;
}

// name need not end at length, since callers pass the front part of "fence FILE" or "fence=FILE".
// Comparing the lengths first keeps "grate" from matching "grate1". Gives -1 for an unknown name.
int findSlot(const char *name, size_t length) {
    for (int slot = 0; slot < SEE_THROUGH_TEXTURES; slot++)
        if (strlen(seeThroughNames[slot]) == length && strncasecmp(name, seeThroughNames[slot], length) == 0)
            return slot;
    return -1;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Text without the blanks and line breaks around it.
String trimmed(const char *text) {
    while (isBlank(*text)) text++;
    unsigned n = unsigned(strlen(text));
    while (n > 0 && isBlank(text[n - 1])) n--;
    return String(text, n);
}

// on changes only when the word is valid. setKnobOption relies on this, as it passes the
// anisotropy field itself.
bool readOnOff(const char *text, bool &on) {
    if (!text) return false;
    const String word = trimmed(text);
    if (strcasecmp(word.getString(), "on") != 0 && strcasecmp(word.getString(), "off") != 0) return false;
    on = strcasecmp(word.getString(), "on") == 0;
    return true;
}

// Shows the value again in every item of the menu that edits it.
void showValueOf(Menu *menu, const void *value) {
    // Items are matched by the address of the field they edit, so callers pass the address of the
    // DemoApp field and not of a copy.
    for (unsigned i = 0; i < menu->items.getCount(); i++)
        if (menu->items[i]->value == value) menu->items[i]->showValue();
}

// A knob the menu steps in fractions: the value is field / scale.
struct SteppedKnob {
    const char *command, *option;
    int DemoApp::*field;
    // lowest and highest are in the units the user types, not in menu steps: a threshold goes from
    // 0 to 1 while its field goes from 0 to 100.
    double scale, lowest, highest;
    // answer is a printf format that must take exactly one double.
    const char *answer, *usage;
};

// Both processKnobCommand and setKnobOption walk this table, so a new row gives a console command
// and a command line option at once. Its menu item has to be added in addKnobItems.
const SteppedKnob steppedKnobs[] = {
    {"threshold", "--threshold", &DemoApp::alphaThreshold, 100, 0, 1, "alpha test at %.2f",
     "Usage: threshold T (0 to 1)"},
    {"mipbias", "--mip-bias", &DemoApp::mipBias, 10, -MIP_BIAS_TENTHS / 10.0, MIP_BIAS_TENTHS / 10.0,
     "mip bias %+.1f", "Usage: mipbias B (-4 to 4 levels)"},
};

}  // namespace

// The sample counts and the users' textures are not known yet, so those items start with the range
// 0 to 0, and refreshKnobItems widens them later.
void DemoApp::addKnobItems() {
    const KnobNames &names = knobNames();
    // Stands in until loadKnobs fills in the real counts.
    sampleNames[0] = "?";
    samplesItem = menus->root->addItem("Samples: ", &sampleChoice, MenuItemKind::Int, 0, 0, sampleNames);
    menus->root->addItem("Alpha test at: ", &alphaThreshold, MenuItemKind::Int, 0, 100, names.threshold);
    menus->root->addItem("Mip bias: ", &mipBias, MenuItemKind::Int, -MIP_BIAS_TENTHS, MIP_BIAS_TENTHS, names.bias);
    menus->root->addItem("Anisotropy: ", &anisotropy, MenuItemKind::Bool, 0, 1);
    for (int slot = 0; slot < SEE_THROUGH_TEXTURES; slot++) {
        textureNames[slot][0] = "built-in";
        // Entry 1 is the user's image; refreshKnobItems puts the file name here once one is
        // loaded.
        textureNames[slot][1] = "built-in";
        textureItems[slot] = menus->root->addItem(textureLabels[slot], &textureChoice[slot], MenuItemKind::Int, 0, 0,
                                                  textureNames[slot]);
    }
}

void DemoApp::refreshKnobItems() {
    // Without a menu, or before addKnobItems has set samplesItem, there is nothing to refresh.
    if (!menus || samplesItem < 0) return;
    Menu *root = menus->root;
    MenuItem *samples = root->items[unsigned(samplesItem)];
    // The empty list is handled apart so that the highest choice stays 0 and does not become -1.
    samples->maxValue = sampleCounts.getCount() > 0 ? int(sampleCounts.getCount()) - 1 : 0;
    for (int slot = 0; slot < SEE_THROUGH_TEXTURES; slot++) {
        MenuItem *item = root->items[unsigned(textureItems[slot])];
        // The menu's name is a pointer got from userTextureFiles, so this has to run again after
        // that string is assigned, as replaceTexture does.
        if (userTextures[slot] >= 0) textureNames[slot][1] = userTextureFiles[slot].getString();
        item->maxValue = userTextures[slot] >= 0 ? 1 : 0;
    }
    for (unsigned i = 0; i < root->items.getCount(); i++) root->items[i]->showValue();
}

void DemoApp::loadKnobs() {
    // The fields must hold the freshly loaded built-in ids at this point. Once showTexture has put
    // a user's id in one of them, the built-in id could no longer be read from it.
    for (int slot = 0; slot < SEE_THROUGH_TEXTURES; slot++) builtInTextures[slot] = this->*seeThroughTextures[slot];

    listSampleCounts(sampleCounts);
    while (sampleCounts.getCount() > unsigned(MAX_SAMPLE_CHOICES)) sampleCounts.remove(sampleCounts.getCount() - 1);
    sampleChoice = 0;
    for (unsigned i = 0; i < sampleCounts.getCount(); i++) {
        snprintf(sampleTexts[i], sizeof(sampleTexts[i]), "%d", sampleCounts[i]);
        sampleNames[i] = sampleTexts[i];
        // The last count that does not exceed the frame's wins: with counts 1, 2, 4, 8 and a frame
        // of 4 samples, the choice ends at index 2. If none fits, it stays 0.
        if (sampleCounts[i] <= frameSamples()) sampleChoice = int(i);
    }
    // Marks the choice as applied, so that applyKnobs does not request samples again for a frame
    // that already has them.
    appliedSampleChoice = sampleChoice;

    // A new window loads everything anew, the users' files among them.
    for (int slot = 0; slot < SEE_THROUGH_TEXTURES; slot++) {
        // Forgets the id from before, so that replaceTexture does not ask the renderer to remove
        // it.
        userTextures[slot] = -1;
        if (userTextureFiles[slot].getLength() == 0) continue;
        // A copy, because replaceTexture assigns to userTextureFiles[slot] while still using the
        // name it was passed.
        const String fileName(userTextureFiles[slot]);
        // replaceTexture selects the new image. Restoring the earlier choice keeps a user who had
        // gone back to the built-in texture there.
        const int chosen = textureChoice[slot];
        String response;
        if (replaceTexture(slot, fileName.getString(), response)) textureChoice[slot] = chosen;
        else fprintf(stderr, "%s\n", response.getString());
        printToConsole(response);
    }
    // Puts the restored choices into effect. A slot whose file failed to load has no user texture
    // and falls back to the built-in one here.
    for (int slot = 0; slot < SEE_THROUGH_TEXTURES; slot++) showTexture(slot);
    applyAnisotropy();
    refreshKnobItems();
}

// Sets the level on the built-in and the user's textures alike, shown or not, so switching between
// them later needs no further call. Level 1 turns anisotropy off.
void DemoApp::applyAnisotropy() {
    appliedAnisotropy = anisotropy;
    const int level = anisotropy ? renderer->getMaxAnisotropy() : 1;
    for (int slot = 0; slot < SEE_THROUGH_TEXTURES; slot++)
        for (int id : {builtInTextures[slot], userTextures[slot]})
            if (id >= 0) renderer->setAnisotropy(id, level);
}

void DemoApp::showTexture(int slot) {
    // A choice without a loaded image goes back to 0, which keeps the id -1 of an empty slot out
    // of the field below. The applied choice is recorded after this correction.
    if (textureChoice[slot] != 0 && userTextures[slot] < 0) textureChoice[slot] = 0;
    appliedTextureChoice[slot] = textureChoice[slot];
    this->*seeThroughTextures[slot] = textureChoice[slot] != 0 ? userTextures[slot] : builtInTextures[slot];
}

// The menu edits the fields directly, so this finds its changes by comparing them with the applied
// copies. Console commands update those copies themselves and cause no second round here.
void DemoApp::applyKnobs() {
    if (sampleChoice != appliedSampleChoice && sampleChoice >= 0 && unsigned(sampleChoice) < sampleCounts.getCount()) {
        appliedSampleChoice = sampleChoice;
        askedSamples = sampleCounts[unsigned(sampleChoice)];
        requestFrameSamples(askedSamples);
    }
    if (anisotropy != appliedAnisotropy) applyAnisotropy();
    for (int slot = 0; slot < SEE_THROUGH_TEXTURES; slot++)
        if (textureChoice[slot] != appliedTextureChoice[slot]) showTexture(slot);
}

// The new texture is loaded and added before the old one is removed, so each failure leaves the
// slot as it was. response receives the answer for the console either way.
bool DemoApp::replaceTexture(int slot, const char *fileName, String &response) {
    String problem;
    UserTexture texture;
    if (!loadUserTexture(fileName, texture, problem)) {
        response = "Couldn't load \"";
        response += fileName;
        response += "\" (";
        response += problem;
        response += "): the ";
        response += seeThroughNames[slot];
        response += " keeps the texture it has";
        return false;
    }
    const int level = anisotropy ? renderer->getMaxAnisotropy() : 1;
    const int id = renderer->addTexture(texture.image, level > 1 ? 0 : TEX_NO_ANISOTROPY);
    // The renderer has taken the image. Clearing the pointer keeps UserTexture's destructor from
    // deleting it, on the failure path below as well.
    texture.image = nullptr;
    if (id < 0) {
        response = "Couldn't load \"";
        response += fileName;
        response += "\" (the GL cannot draw its format): the ";
        response += seeThroughNames[slot];
        response += " keeps the texture it has";
        return false;
    }
    renderer->setAnisotropy(id, level);
    // From here until showTexture runs, the slot's field may still hold the removed id, so nothing
    // may draw in between.
    if (userTextures[slot] >= 0) renderer->removeTexture(userTextures[slot]);
    userTextures[slot] = id;
    userTextureFiles[slot] = fileName;
    textureChoice[slot] = 1;
    // Needs the new id and choice to be stored already, since it copies from them.
    showTexture(slot);
    refreshKnobItems();

    response = seeThroughNames[slot];
    response += ": ";
    response += fileName;
    response += texture.storedLevels ? ", its own mip levels" : ", mip levels box-filtered";
    char line[128];
    // The coverage lines use the threshold of this moment; changing it later does not update an
    // answer already given.
    const float cutoff = alphaThresholdValue();
    int level0 = 0;
    // Stops at the first level that cannot be described. level0 then equals the number of lines
    // written, so 0 means that not even the largest level could be measured.
    for (; level0 < texture.measured.getMipMapCount() &&
           describeAlphaCoverage(texture.measured, level0, cutoff, line, sizeof(line));
         level0++) {
        response += "\n";
        response += line;
    }
    if (level0 == 0) response += "\nno 8-bit alpha: every texel passes";
    return true;
}

String DemoApp::describeKnobs() const {
    // The defaults are threshold 0.50, bias 0 and anisotropy on. With these and no user's image in
    // use the text is empty. An image that is loaded but switched off does not count.
    bool shown = alphaThreshold != 50 || mipBias != 0 || !anisotropy;
    for (int slot = 0; slot < SEE_THROUGH_TEXTURES; slot++)
        shown = shown || (userTextures[slot] >= 0 && this->*seeThroughTextures[slot] == userTextures[slot]);
    if (!shown) return String();
    char text[96];
    // The text may be asked for while there is no renderer; anisotropy is then reported as off.
    const int maxAnisotropy = renderer ? renderer->getMaxAnisotropy() : 1;
    if (anisotropy && maxAnisotropy > 1)
        snprintf(text, sizeof(text), "alpha test %.2f \xB7 mip bias %+.1f \xB7 anisotropy %dx",
                 double(alphaThresholdValue()), double(mipBiasValue()), maxAnisotropy);
    else
        snprintf(text, sizeof(text), "alpha test %.2f \xB7 mip bias %+.1f \xB7 anisotropy off",
                 double(alphaThresholdValue()), double(mipBiasValue()));
    String knobs(text);
    for (int slot = 0; slot < SEE_THROUGH_TEXTURES; slot++) {
        if (this->*seeThroughTextures[slot] != userTextures[slot] || userTextures[slot] < 0) continue;
        // The file's name without its folder, which the console's answer named.
        const char *name = userTextureFiles[slot].getString();
        const char *slash = strrchr(name, '/');
        knobs += "\n";
        knobs += seeThroughNames[slot];
        knobs += ": ";
        knobs += slash ? slash + 1 : name;
    }
    return knobs;
}

// True means that the command is one of the knobs, even when its argument was bad and response
// holds the usage. Without an argument a knob command changes nothing and reports the present
// value.
bool DemoApp::processKnobCommand(const char *command, const char *arguments, String &response) {
    const String argument = trimmed(arguments ? arguments : "");
    const bool given = argument.getLength() > 0;
    const char *value = argument.getString();
    double number;
    bool on;
    if (strcasecmp(command, "samples") == 0) {
        if (given) {
            // Comparing with floor refuses fractions such as 2.5, which readNumber accepts.
            if (!readNumber(value, 0, MAX_SAMPLES_ASKED, number) || number != std::floor(number)) {
                response = "Usage: samples N (0 to 64)";
                return true;
            }
            // Kept for the next window too (fullscreen and back), which asks again.
            askedSamples = int(number);
            requestFrameSamples(askedSamples);
            // The menu shows the count the frame got.
            for (unsigned i = 0; i < sampleCounts.getCount(); i++)
                if (sampleCounts[i] <= frameSamples()) sampleChoice = int(i);
            // Without this, applyKnobs would take the new choice for a menu edit and request that
            // count: after "samples 5" on a frame that got 4, askedSamples would turn into 4.
            appliedSampleChoice = sampleChoice;
            showValueOf(menus->root, &sampleChoice);
        }
        response.appendFormat("%d of %d samples", frameSamples(), requestedSamples());
        return true;
    }
    for (const SteppedKnob &knob : steppedKnobs) {
        if (strcasecmp(command, knob.command) != 0) continue;
        if (given) {
            if (!readNumber(value, knob.lowest, knob.highest, number)) {
                response = knob.usage;
                return true;
            }
            // Rounds because the product can fall just short: 0.29 * 100 is slightly below 29 in a
            // double, and a plain cast would store 28.
            this->*knob.field = int(std::lround(number * knob.scale));
            showValueOf(menus->root, &(this->*knob.field));
        }
        char text[32];
        // Prints the stored step and not the number typed: "threshold 0.456" is kept as 46 and
        // answered as 0.46.
        snprintf(text, sizeof(text), knob.answer, double(this->*knob.field) / knob.scale);
        response = text;
        return true;
    }
    if (strcasecmp(command, "anisotropy") == 0) {
        if (given) {
            if (!readOnOff(value, on)) {
                response = "Usage: anisotropy on|off";
                return true;
            }
            anisotropy = on;
            applyAnisotropy();
            showValueOf(menus->root, &anisotropy);
        }
        // A renderer whose maximum is 1 has no anisotropy to offer, so the answer is "off" even
        // when the knob is on.
        const int level = renderer->getMaxAnisotropy();
        if (anisotropy && level > 1) response.appendFormat("anisotropy %dx", level);
        else response = "anisotropy off";
        return true;
    }
    if (strcasecmp(command, "texture") == 0) {
        // Splits at the first blank only, so a file name may contain blanks itself: "fence my
        // file.tga" gives the name length 5 and the file "my file.tga".
        const char *space = strpbrk(value, " \t");
        const size_t nameLength = space ? size_t(space - value) : strlen(value);
        const int slot = given ? findSlot(value, nameLength) : -1;
        if (slot < 0) {
            response = "Usage: texture fence|grate1|grate4b|grate FILE|builtin";
            return true;
        }
        const String file = trimmed(value + nameLength);
        if (file.getLength() == 0) {
            response = seeThroughNames[slot];
            response += ": ";
            // The second test matters when no image is loaded, since equal negative ids would
            // otherwise pass for a user's texture.
            response += this->*seeThroughTextures[slot] == userTextures[slot] && userTextures[slot] >= 0
                            ? userTextureFiles[slot].getString()
                            : "built-in";
        } else if (strcasecmp(file.getString(), "builtin") == 0) {
            // The user's image stays loaded, so the menu can switch back to it without reading the
            // file again.
            textureChoice[slot] = 0;
            showTexture(slot);
            showValueOf(menus->root, &textureChoice[slot]);
            response = seeThroughNames[slot];
            response += ": built-in";
        } else {
            // The result can be ignored because response already tells success from failure.
            replaceTexture(slot, file.getString(), response);
        }
        return true;
    }
    return false;
}

// Stores into the fields without touching the renderer or the menu, so it can run before either
// exists; loadKnobs acts on the textures later. False means an unknown option or a bad value.
bool DemoApp::setKnobOption(const char *name, const char *value) {
    double number;
    if (strcmp(name, "--samples") == 0) {
        if (!readNumber(value, 0, MAX_SAMPLES_ASKED, number) || number != std::floor(number)) return false;
        askedSamples = int(number);
        return true;
    }
    for (const SteppedKnob &knob : steppedKnobs) {
        if (strcmp(name, knob.option) != 0) continue;
        if (!readNumber(value, knob.lowest, knob.highest, number)) return false;
        this->*knob.field = int(std::lround(number * knob.scale));
        return true;
    }
    if (strcmp(name, "--anisotropy") == 0) return readOnOff(value, anisotropy);
    if (strcmp(name, "--texture") == 0) {
        // NAME=FILE; the file is read with the other textures once the window is there.
        const char *equals = value ? strchr(value, '=') : nullptr;
        const int slot = equals ? findSlot(value, size_t(equals - value)) : -1;
        // Without an equals sign slot is -1, so equals[1] is not reached with a null pointer. The
        // second test refuses an empty file name.
        if (slot < 0 || !equals[1]) return false;
        userTextureFiles[slot] = equals + 1;
        textureChoice[slot] = 1;
        return true;
    }
    return false;
}
