// The demo's see-through textures drawn minified through its own quad
// drawing: with alpha contrast every mode keeps the coverage of the wires,
// and blend and coverage stay at least as solid as without it.

#include "foundation/ErrorLog.h"
#include "tools/alphacoverage/CoverageMeter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

struct Case {
    const char *texture;
    int minification;
    // Wires still wider than a pixel that the plain mip level has softened:
    // contrast must make clearly more of the pixels solid.
    bool softenedWithout;
};

const Case cases[] = {
    {"fence", 2, false},  {"fence", 8, true},  {"fence", 16, true},   {"fence", 32, false},
    {"grate4b", 4, false}, {"grate4b", 8, false}, {"grate4b", 32, false}, {"grate", 8, true},
    {"grate", 32, false},
};

const char *const modeNames[] = {"blend", "coverage", "testing"};

class AlphaCoverage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        meter = new CoverageMeter();
        started = meter->start();
    }
    static void TearDownTestSuite() {
        delete meter;
        meter = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(started) << "the demo did not start on a multisampled frame"; }

    static CoverageMeter *meter;
    static bool started;
};

CoverageMeter *AlphaCoverage::meter = nullptr;
bool AlphaCoverage::started = false;

TEST_F(AlphaCoverage, ContrastKeepsTrueCoverageAndSolidWiresAtEveryDistance) {
    for (const Case &c : cases) {
        CoverageTexture texture;
        ASSERT_TRUE(meter->addTexture(dataFolder() + "/Textures/" + c.texture + ".dds", texture)) << c.texture;
        for (int mode = MODE_ALPHA_BLEND; mode <= MODE_ALPHA_TEST; mode++) {
            SCOPED_TRACE(std::string(c.texture) + " " + std::to_string(c.minification) + "x " + modeNames[mode]);
            CoverageResult off = meter->measure(texture, c.minification, mode, false);
            CoverageResult on = meter->measure(texture, c.minification, mode, true);
            // At every placement of the quad on the pixel grid, not only on average.
            EXPECT_GE(on.ratioLow, 0.75f);
            EXPECT_LE(on.ratioHigh, 1.33f);
            if (mode == MODE_ALPHA_TEST) continue;
            EXPECT_GE(on.solid, off.solid);
            if (c.softenedWithout) {
                EXPECT_GT(on.solid, off.solid + 0.05f);
            }
        }
    }
}

// A user's texture without an alpha channel has no coverage to measure.
TEST_F(AlphaCoverage, RefusesATextureWithoutAlpha) {
    unsigned char *pixels = static_cast<unsigned char *>(malloc(8 * 8 * 3));
    memset(pixels, 200, 8 * 8 * 3);
    Image image;
    image.loadFromMemory(pixels, 8, 8, FORMAT_RGB8, true, false);
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof(cwd)));
    const std::string name = std::string(cwd) + "/opaque-" + std::to_string(getpid()) + ".tga";
    ASSERT_TRUE(image.saveTGA(name.c_str(), true));
    clearErrors();
    CoverageTexture texture;
    EXPECT_FALSE(meter->addTexture(name, texture));
    char *errors = joinErrors();
    EXPECT_NE(strstr(errors, "has no 8-bit alpha channel"), nullptr) << errors;
    free(errors);
    clearErrors();
    unlink(name.c_str());
}

}  // namespace
