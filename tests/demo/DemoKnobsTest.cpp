// The knobs that decide the result, on real Mesa, headless: each changes the
// frame and the legend names it, set from the console or the menu; a user's
// image stands in for a see-through texture with its own mip levels, and one
// that cannot be read is named and changes nothing.

#include "tests/demo/DemoRun.h"
#include "tests/support/TempDir.h"

#include "foundation/ErrorLog.h"
#include "framework/Config.h"
#include "framework/KeyCodes.h"
#include "framework/MenuSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const unsigned char *pixel(const Image &image, int x, int y) {
    return image.getPixels() + 3 * (size_t(y) * size_t(image.getWidth()) + size_t(x));
}

int differingPixels(const Image &a, const Image &b) {
    int n = 0;
    for (int y = 0; y < a.getHeight(); y++)
        for (int x = 0; x < a.getWidth(); x++) n += memcmp(pixel(a, x, y), pixel(b, x, y), 3) != 0;
    return n;
}

// The share of white pixels in the middle w by h of the frame, where the
// far fences across the passage stand seen from the start.
float whiteShare(const Image &image, int w, int h) {
    int white = 0;
    for (int y = (image.getHeight() - h) / 2; y < (image.getHeight() + h) / 2; y++)
        for (int x = (image.getWidth() - w) / 2; x < (image.getWidth() + w) / 2; x++) {
            const unsigned char *p = pixel(image, x, y);
            white += p[0] > 250 && p[1] > 250 && p[2] > 250;
        }
    return float(white) / float(w * h);
}

std::string command(DemoApp &demo, const std::string &line) {
    demo.consoleLine = line.c_str();
    String response;
    EXPECT_TRUE(demo.processCommand(response)) << line;
    demo.consoleLine = "";
    return response.getString();
}

bool contains(const String &text, const std::string &part) {
    return std::string(text.getString()).find(part) != std::string::npos;
}

// An RGBA8 image of size by size, every level of its full chain one alpha:
// level 0 alpha0, the levels below it alphaBelow; white otherwise.
Image *levelsImage(int size, unsigned char alpha0, unsigned char alphaBelow) {
    size_t bytes = 0;
    for (int s = size; s > 0; s >>= 1) bytes += size_t(s) * size_t(s) * 4;
    unsigned char *pixels = static_cast<unsigned char *>(malloc(bytes));
    memset(pixels, 255, bytes);
    Image *image = new Image();
    image->loadFromMemory(pixels, size, size, FORMAT_RGBA8, true, true);
    for (int level = 0; level < image->getMipMapCount(); level++) {
        unsigned char *p = image->getPixels(level);
        for (int i = 0; i < image->getWidth(level) * image->getHeight(level); i++)
            p[4 * i + 3] = level ? alphaBelow : alpha0;
    }
    return image;
}

class DemoKnobs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.start(demoFolder()));
        ASSERT_TRUE(run.loaded) << joinErrors();
        menuVisible = consoleVisible = waitingForKey = false;
        white = folder.file("white.tga");
        Image *image = levelsImage(64, 255, 255);
        ASSERT_TRUE(image->saveTGA(white.c_str(), true));
        delete image;
    }

    DemoRun run;
    TempDir folder;
    std::string white;
};

// Each knob, set from the console in a mode it acts on, changes the frame
// and shows in the legend; set back, the frame is the one from before pixel
// for pixel, so nothing it changed in GL outlives it, and the legend is as
// at the start. Seen from the start,
// except the threshold with contrast, which moves the cut of magnified
// texels only: that is seen from close to fence 1.
TEST_F(DemoKnobs, EachChangesTheFrameAndTheLegendNamesItAndSetBackDrawsTheFrameBefore) {
    DemoApp &demo = *run.demo;
    struct Case {
        int mode;
        bool contrast;
        std::string set, legend, reset, resetLegend;
        bool close = false;
    };
    const Case cases[] = {
        {MODE_ALPHA_TO_COVERAGE, true, "samples 0", "0 of 0 samples", "samples 6", "4 of 6 samples"},
        {MODE_ALPHA_TEST, false, "threshold 0.2", "alpha test 0.20", "threshold 0.5", ""},
        {MODE_ALPHA_TEST, true, "threshold 0.8", "alpha test 0.80", "threshold 0.5", "", true},
        {MODE_ALPHA_BLEND, false, "mipbias 2", "mip bias +2.0", "mipbias 0", ""},
        {MODE_ALPHA_TO_COVERAGE, true, "mipbias -1.5", "mip bias -1.5", "mipbias 0", ""},
        {MODE_ALPHA_TO_COVERAGE, false, "anisotropy off", "anisotropy off", "anisotropy on", ""},
        {MODE_ALPHA_TEST, true, "texture fence " + white, "fence: white.tga", "texture fence builtin", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set);
        demo.mode = c.mode;
        demo.alphaContrast = c.contrast;
        if (c.close) run.lookAt(vec3{-256, 0, 188}, vec3{-256, 0, 288});
        else demo.resetCamera();
        Image before, changed, after;
        run.frame(before);
        command(demo, c.set);
        run.frame(changed);
        EXPECT_GT(differingPixels(before, changed), 50);
        EXPECT_TRUE(contains(demo.describeState(), c.legend)) << demo.describeState().getString();
        command(demo, c.reset);
        run.frame(after);
        EXPECT_EQ(differingPixels(before, after), 0);
        // Back at the start the knobs' line goes; the samples are always said.
        EXPECT_TRUE(contains(demo.describeState(), c.resetLegend)) << demo.describeState().getString();
        EXPECT_FALSE(contains(demo.describeState(), "alpha test")) << demo.describeState().getString();
    }
}

// The menu's items set the same knobs; the next frame takes the change.
TEST_F(DemoKnobs, MenuItemsSetTheKnobs) {
    DemoApp &demo = *run.demo;
    const Menu &root = *demo.menus->root;
    auto item = [&root](const char *label) {
        for (unsigned i = 0; i < root.items.getCount(); i++)
            if (strncmp(root.items[i]->text, label, strlen(label)) == 0) return int(i);
        return -1;
    };
    const int samples = item("Samples: "), threshold = item("Alpha test at: "), bias = item("Mip bias: "),
              anisotropy = item("Anisotropy: ");
    ASSERT_GE(samples, 0);
    ASSERT_GE(threshold, 0);
    ASSERT_GE(bias, 0);
    ASSERT_GE(anisotropy, 0);
    EXPECT_STREQ(root.items[unsigned(samples)]->text, "Samples: 4");
    EXPECT_STREQ(root.items[unsigned(threshold)]->text, "Alpha test at: 0.50");
    EXPECT_STREQ(root.items[unsigned(bias)]->text, "Mip bias: +0.0");
    EXPECT_STREQ(root.items[unsigned(anisotropy)]->text, "Anisotropy: True");

    demo.menus->root->decrease(samples);
    demo.menus->root->decrease(threshold);
    demo.menus->root->increase(bias);
    demo.menus->root->decrease(anisotropy);
    Image image;
    run.frame(image);
    EXPECT_EQ(demo.frameSamples(), 0);
    EXPECT_STREQ(root.items[unsigned(samples)]->text, "Samples: 0");
    EXPECT_STREQ(root.items[unsigned(threshold)]->text, "Alpha test at: 0.49");
    EXPECT_STREQ(root.items[unsigned(bias)]->text, "Mip bias: +0.1");
    const String state = demo.describeState();
    EXPECT_TRUE(contains(state, "0 of 0 samples")) << state.getString();
    EXPECT_TRUE(contains(state, "alpha test 0.49 \xB7 mip bias +0.1 \xB7 anisotropy off")) << state.getString();

    // A command shows in the menu too.
    command(demo, "samples 4");
    EXPECT_STREQ(root.items[unsigned(samples)]->text, "Samples: 4");
    EXPECT_EQ(demo.frameSamples(), 4);
}

// What the knobs were set to outlives a new window (fullscreen and back),
// which makes the frame, the textures and the menu's choices anew.
TEST_F(DemoKnobs, KnobsOutliveANewWindow) {
    DemoApp &demo = *run.demo;
    command(demo, "samples 0");
    command(demo, "anisotropy off");
    command(demo, "texture fence " + white);
    demo.unload();
    demo.exitAPI();
    ASSERT_TRUE(demo.initAPI());
    demo.onSize(clientWidth, clientHeight);
    ASSERT_TRUE(demo.load()) << joinErrors();
    Image image;
    run.frame(image);
    EXPECT_EQ(demo.frameSamples(), 0);
    EXPECT_EQ(whiteShare(image, 16, 16), 1.0f);
    const String state = demo.describeState();
    EXPECT_TRUE(contains(state, "0 of 0 samples")) << state.getString();
    EXPECT_TRUE(contains(state, "anisotropy off")) << state.getString();
    EXPECT_TRUE(contains(state, "fence: white.tga")) << state.getString();
    EXPECT_EQ(command(demo, "texture fence"), "fence: " + white);
}

// A white texture given for the fence draws the far fences solid in every
// mode; the texture the fence had comes back with "builtin".
TEST_F(DemoKnobs, WhiteTextureForTheFenceDrawsTheFarFenceSolid) {
    DemoApp &demo = *run.demo;
    const int builtIn = demo.fenceTexture;
    const std::string answer = command(demo, "texture fence " + white);
    EXPECT_EQ(answer.rfind("fence: " + white +
                               ", mip levels box-filtered\nlevel 0: 64 x 64, 4096 of 4096 texels above 0.5 (100.00%)\n",
                           0),
              0u)
        << answer;
    EXPECT_NE(demo.fenceTexture, builtIn);
    for (int mode : {MODE_ALPHA_BLEND, MODE_ALPHA_TO_COVERAGE, MODE_ALPHA_TEST})
        for (bool contrast : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << (contrast ? " with contrast" : ""));
            demo.mode = mode;
            demo.alphaContrast = contrast;
            Image image;
            run.frame(image);
            EXPECT_EQ(whiteShare(image, 16, 16), 1.0f);
        }
    EXPECT_EQ(command(demo, "texture fence builtin"), "fence: built-in");
    EXPECT_EQ(demo.fenceTexture, builtIn);
    Image image;
    run.frame(image);
    EXPECT_LT(whiteShare(image, 16, 16), 0.5f);
}

// A DDS file's own mip levels are the ones drawn: solid at level 0 and open
// below, the fences far away vanish where box-filtered levels of the same
// level 0 would draw them solid. Its coverage is told per level.
TEST_F(DemoKnobs, DdsFileIsDrawnWithItsStoredMipLevels) {
    DemoApp &demo = *run.demo;
    const std::string stored = folder.file("levels.dds");
    Image *image = levelsImage(64, 255, 0);
    ASSERT_TRUE(image->saveDDS(stored.c_str(), true));
    delete image;
    const std::string answer = command(demo, "texture fence " + stored);
    EXPECT_NE(answer.find(", its own mip levels\nlevel 0: 64 x 64, 4096 of 4096 texels above 0.5 (100.00%)\n"
                          "level 1: 32 x 32, 0 of 1024 texels above 0.5 (0.00%)\n"),
              std::string::npos)
        << answer;
    demo.mode = MODE_ALPHA_BLEND;
    demo.alphaContrast = false;
    Image frame;
    run.frame(frame);
    EXPECT_EQ(whiteShare(frame, 16, 16), 0.0f);
}

// A file that cannot be read is named with the reason; the fence keeps the
// texture it had and the frame stays as it was.
TEST_F(DemoKnobs, UnreadableTextureIsNamedWithItsReasonAndTheOldOneStays) {
    DemoApp &demo = *run.demo;
    ASSERT_EQ(command(demo, "texture fence " + white).rfind("fence: ", 0), 0u);
    const int shown = demo.fenceTexture;
    std::ofstream(folder.file("broken.dds"), std::ios::binary) << "DDS not really";
    std::ofstream(folder.file("picture.png"), std::ios::binary) << "\x89PNG";
    struct Case {
        std::string file, reason;
    };
    const Case cases[] = {
        {folder.file("missing.tga"), "No such file or directory"},
        {folder.file("broken.dds"), "not an image the demo can read"},
        {folder.file("picture.png"), "not a .dds, .tga, .bmp or .pcx file"},
        {folder.path + "/.tga", "not a regular file"},
    };
    std::filesystem::create_directory(folder.path + "/.tga");
    Image before;
    run.frame(before);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(command(demo, "texture fence " + c.file),
                  "Couldn't load \"" + c.file + "\" (" + c.reason + "): the fence keeps the texture it has");
        EXPECT_EQ(demo.fenceTexture, shown);
        EXPECT_TRUE(contains(demo.describeState(), "fence: white.tga")) << demo.describeState().getString();
        Image after;
        run.frame(after);
        EXPECT_EQ(differingPixels(before, after), 0);
    }
}

// What the console refuses changes nothing and says how the command goes.
TEST_F(DemoKnobs, BadValuesAnswerWithTheUsage) {
    DemoApp &demo = *run.demo;
    const struct {
        const char *line, *answer;
    } cases[] = {
        {"samples 2.5", "Usage: samples N (0 to 64)"},
        {"samples 65", "Usage: samples N (0 to 64)"},
        {"threshold 1.5", "Usage: threshold T (0 to 1)"},
        {"threshold nan", "Usage: threshold T (0 to 1)"},
        {"threshold 0.5x", "Usage: threshold T (0 to 1)"},
        {"mipbias -5", "Usage: mipbias B (-4 to 4 levels)"},
        {"anisotropy maybe", "Usage: anisotropy on|off"},
        {"texture wall x.tga", "Usage: texture fence|grate1|grate4b|grate FILE|builtin"},
        {"texture", "Usage: texture fence|grate1|grate4b|grate FILE|builtin"},
    };
    const String state = demo.describeState();
    for (const auto &c : cases) EXPECT_EQ(command(demo, c.line), c.answer);
    EXPECT_STREQ(demo.describeState().getString(), state.getString());
    // Without a value each tells what it is at.
    EXPECT_EQ(command(demo, "samples"), "4 of 6 samples");
    EXPECT_EQ(command(demo, "threshold"), "alpha test at 0.50");
    EXPECT_EQ(command(demo, "mipbias"), "mip bias +0.0");
    EXPECT_EQ(command(demo, "anisotropy"), "anisotropy 16x");
    EXPECT_EQ(command(demo, "texture grate"), "grate: built-in");
}

}  // namespace
