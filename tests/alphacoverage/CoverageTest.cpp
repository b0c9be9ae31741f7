// The measurement alphacoverage makes, and the demo's alpha shader held to
// its targets on a small table: the truth it compares against, the drawn
// pixels lining up with it, user textures with their own mip levels, and
// every target for a few textures, minifications, modes and both filterings.

#include "foundation/ErrorLog.h"
#include "tests/support/TempDir.h"
#include "tools/alphacoverage/CoverageTargets.h"
#include "tools/alphacoverage/FrameCompare.h"
#include "tools/alphacoverage/TrueCoverage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Two by two texels, the top left one solid.
CoverageTexture cornerTexture() {
    CoverageTexture texture;
    texture.name = "corner";
    texture.width = texture.height = 2;
    texture.solid = {1, 0, 0, 0};
    texture.trueCoverage = 0.25f;
    return texture;
}

TEST(TrueCoverage, SharesOfSolidTexelsInEachPixel) {
    const CoverageTexture texture = cornerTexture();
    struct Case {
        QuadPlacement placement;
        float firstRow[4];  // the frame's top row
    };
    const Case cases[] = {
        // One texel a pixel: the solid texel of each repeat fills its pixel.
        {{0, 0, 1, 1}, {1, 0, 1, 0}},
        // Half a pixel on: each solid texel covers half of two pixels.
        {{0.5f, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}},
        // Two texels a pixel: every pixel holds one solid texel of four.
        {{0, 0, 2, 2}, {0.25f, 0.25f, 0, 0}},
        // Two across, one up, a quarter of a pixel on.
        {{0.25f, 0, 2, 1}, {0.5f, 0.5f, 0, 0}},
    };
    for (const Case &c : cases) {
        std::vector<float> frame;
        trueCoverage(texture, c.placement, 4, frame);
        for (int x = 0; x < 4; x++)
            EXPECT_FLOAT_EQ(frame[size_t(x)], c.firstRow[x])
                << "pixel " << x << " at " << c.placement.left << " minified " << c.placement.minificationX;
    }
}

// At any placement and minification, the quad's pixels hold its solid area.
TEST(TrueCoverage, SumsToTheSolidAreaOfTheQuad) {
    const CoverageTexture texture = cornerTexture();
    for (float minification : {0.5f, 1.0f, 1.5f, 3.0f})
        for (float left : {0.0f, 0.3f, 1.7f}) {
            const QuadPlacement placement = {left, 2.2f, minification, minification / 2};
            std::vector<float> frame;
            trueCoverage(texture, placement, 32, frame);
            const double area = (4.0 / placement.minificationX) * (4.0 / placement.minificationY);
            EXPECT_NEAR(frameSum(frame), 0.25 * area, 1e-4) << minification << " at " << left;
        }
}

TEST(FrameCompare, BlurKeepsTheSumAndDifferencesFollowAMove) {
    const int size = 16;
    std::vector<float> dot(size * size, 0.0f), moved(size * size, 0.0f), blurred;
    dot[size_t(8 * size + 8)] = 1;
    moved[size_t(9 * size + 9)] = 1;
    blurFrame(dot, size, blurred);
    EXPECT_NEAR(frameSum(blurred), 1.0, 1e-5);
    EXPECT_GT(blurred[size_t(8 * size + 8)], blurred[size_t(8 * size + 9)]);
    EXPECT_DOUBLE_EQ(frameDifference(moved, dot, size), 2.0);
    EXPECT_DOUBLE_EQ(frameDifference(moved, dot, size, 1, 1), 0.0);
}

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

    static CoverageTexture demoTexture(const char *name) {
        CoverageTexture texture;
        EXPECT_TRUE(meter->addTexture(dataFolder() + "/Textures/" + name + ".dds", texture)) << name;
        return texture;
    }

    static CoverageMeter *meter;
    static bool started;
};

CoverageMeter *AlphaCoverage::meter = nullptr;
bool AlphaCoverage::started = false;

// Alpha testing without contrast at one texel a pixel draws exactly the
// truth: the drawn frame and the computed one line up pixel for pixel.
TEST_F(AlphaCoverage, DrawnPixelsLineUpWithTheTruth) {
    const CoverageTexture texture = demoTexture("grate4b");
    const QuadPlacement placement = {8, 8, 1, 1};
    std::vector<float> drawn, truth;
    meter->draw(texture, FILTERING_TRILINEAR, placement, MODE_ALPHA_TEST, false, drawn);
    trueCoverage(texture, placement, meter->frameSize(), truth);
    EXPECT_GT(frameSum(truth), 1000.0);
    EXPECT_LT(frameDifference(drawn, truth, meter->frameSize()), 1.0);
}

TEST_F(AlphaCoverage, ContrastMeetsEveryTargetOnASmallTable) {
    std::vector<CoverageTexture> textures;
    for (const char *name : {"fence", "grate4b", "grate"}) textures.push_back(demoTexture(name));
    StudyPlan plan;
    plan.minifications = {3, 8, 16, 32};
    plan.placements = 2;
    plan.zoomSteps = 2;
    CoverageStudy study(*meter, plan);
    study.run(textures, nullptr);
    for (const TargetResult &target : checkTargets(study, plan))
        EXPECT_TRUE(target.holds) << target.text << ": " << target.figure << " against " << target.bound;
}

// A DDS whose own levels differ from box-filtered ones: solid at level 0,
// clear below. Drawn with its stored levels, it is clear from a distance.
TEST_F(AlphaCoverage, AUserDdsIsDrawnWithItsStoredMipLevels) {
    const int size = 64;
    Image image;
    size_t bytes = 0;
    for (int s = size; s > 0; s >>= 1) bytes += size_t(s) * size_t(s) * 4;
    unsigned char *pixels = static_cast<unsigned char *>(malloc(bytes));
    memset(pixels, 255, bytes);
    image.loadFromMemory(pixels, size, size, FORMAT_RGBA8, true, true);
    for (int level = 1; level < image.getMipMapCount(); level++)
        memset(image.getPixels(level), 0, size_t(image.getWidth(level)) * size_t(image.getHeight(level)) * 4);
    TempDir folder;
    const std::string name = folder.file("levels.dds");
    ASSERT_TRUE(image.saveDDS(name.c_str(), true));

    CoverageTexture texture;
    ASSERT_TRUE(meter->addTexture(name, texture)) << joinErrors();
    EXPECT_TRUE(texture.storedMipMaps);
    EXPECT_FLOAT_EQ(texture.trueCoverage, 1.0f);
    std::vector<float> drawn;
    meter->draw(texture, FILTERING_TRILINEAR, {8, 8, 4, 4}, MODE_ALPHA_BLEND, false, drawn);
    EXPECT_LT(frameSum(drawn), 1.0);
}

// A user's texture without an alpha channel has no coverage to measure.
TEST_F(AlphaCoverage, RefusesATextureWithoutAlpha) {
    unsigned char *pixels = static_cast<unsigned char *>(malloc(8 * 8 * 3));
    memset(pixels, 200, 8 * 8 * 3);
    Image image;
    image.loadFromMemory(pixels, 8, 8, FORMAT_RGB8, true, false);
    TempDir folder;
    const std::string name = folder.file("opaque.tga");
    ASSERT_TRUE(image.saveTGA(name.c_str(), true));
    clearErrors();
    CoverageTexture texture;
    EXPECT_FALSE(meter->addTexture(name, texture));
    char *errors = joinErrors();
    EXPECT_NE(strstr(errors, "has no 8-bit alpha channel"), nullptr) << errors;
    free(errors);
    clearErrors();
}

}  // namespace
