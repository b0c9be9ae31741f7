// The demo on real Mesa, headless: the first frame, and what each alpha mode
// does to the pixels of the fences and grates.

#include "tests/demo/DemoRun.h"

#include "foundation/ErrorLog.h"
#include "framework/MenuSystem.h"
#include "opengl/GLExtensions.h"
#include "renderer/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace {

const unsigned char *pixel(const Image &image, int x, int y) {
    return image.getPixels() + 3 * (size_t(y) * size_t(image.getWidth()) + size_t(x));
}

// How much of each pixel the see-through objects cover, from the same view
// drawn over black and over white: a pixel showing c over a background b
// with coverage a reads a c + (1 - a) b, so the two frames differ by
// (1 - a) x 255 whatever the object's colour. Row by row from the top.
struct Coverage {
    int width = 0, height = 0;
    std::vector<float> values;

    float at(int x, int y) const { return values[size_t(y) * size_t(width) + size_t(x)]; }
    // The share of the pixels in the rectangle centred in the frame that are
    // fully covered.
    float solidShare(int w, int h) const {
        int solid = 0;
        for (int y = (height - h) / 2; y < (height + h) / 2; y++)
            for (int x = (width - w) / 2; x < (width + w) / 2; x++) solid += at(x, y) > 0.96f;
        return float(solid) / float(w * h);
    }
};

Coverage coverage(DemoRun &run) {
    Image black, white;
    run.frame(black, 0.0f);
    run.frame(white, 1.0f);
    Coverage result;
    result.width = black.getWidth();
    result.height = black.getHeight();
    for (int y = 0; y < result.height; y++)
        for (int x = 0; x < result.width; x++) {
            const unsigned char *b = pixel(black, x, y), *w = pixel(white, x, y);
            float diff = float((w[0] - b[0]) + (w[1] - b[1]) + (w[2] - b[2])) / 3.0f;
            result.values.push_back(1.0f - diff / 255.0f);
        }
    return result;
}

// Distance of a coverage from the nearest multiple of step.
float offStep(float value, float step) {
    return fabsf(value - step * roundf(value / step));
}

TEST(DemoStart, FreshStartIsAlphaToCoverageWithContrastAtTheCorridorsEnd) {
    DemoRun run;
    ASSERT_TRUE(run.start(demoFolder()));
    EXPECT_TRUE(run.loaded) << joinErrors();
    DemoApp &demo = *run.demo;
    EXPECT_EQ(demo.mode, MODE_ALPHA_TO_COVERAGE);
    EXPECT_TRUE(demo.alphaContrast);
    EXPECT_EQ(demo.position.x, -500.0f);
    EXPECT_EQ(demo.position.y, -64.0f);
    EXPECT_EQ(demo.position.z, 0.0f);
    EXPECT_EQ(demo.wy, -1.5707964f);
    EXPECT_EQ(demo.speed, 500.0f);
    // The demo's own items come first in the root menu.
    ASSERT_GE(demo.menus->root->items.getCount(), 2u);
    EXPECT_STREQ(demo.menus->root->items[0]->text, "Mode: Alpha to coverage");
    EXPECT_STREQ(demo.menus->root->items[1]->text, "Alpha contrast: True");
    EXPECT_EQ(static_cast<GLApplication &>(demo).frameSamples(), 4);
}

// The same first frame drawn again with no lightmap bound tells how much
// light each pixel gets: the lit corridor is darker than its bare textures
// on the whole, and far more in the shadows than near the lights.
TEST(DemoFrame, FirstFrameShowsTheLitCorridor) {
    DemoRun run;
    ASSERT_TRUE(run.start(demoFolder()));
    ASSERT_TRUE(run.loaded) << joinErrors();
    Image lit, unlit;
    run.frame(lit);
    const int lightMap = run.demo->lightMap;
    run.demo->lightMap = -1;
    run.frame(unlit);
    run.demo->lightMap = lightMap;

    // A blank or flat frame has a handful of colours; the textured, lit
    // corridor has many, and little of it is black.
    std::set<unsigned> colours;
    int dark = 0, n = lit.getWidth() * lit.getHeight();
    std::vector<float> light;
    for (int y = 0; y < lit.getHeight(); y++)
        for (int x = 0; x < lit.getWidth(); x++) {
            const unsigned char *p = pixel(lit, x, y), *q = pixel(unlit, x, y);
            colours.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
            if (p[0] + p[1] + p[2] < 24) dark++;
            int bare = q[0] + q[1] + q[2];
            if (bare > 60) light.push_back(float(p[0] + p[1] + p[2]) / float(bare));
        }
    EXPECT_GT(colours.size(), 500u);
    EXPECT_LT(dark, n / 4);
    ASSERT_GT(light.size(), size_t(n / 2));
    std::sort(light.begin(), light.end());
    const float shadow = light[light.size() / 10], middle = light[light.size() / 2],
                bright = light[light.size() * 9 / 10];
    EXPECT_LT(middle, 0.8f);
    EXPECT_GT(bright - shadow, 0.3f);
}

// Each mode, with and without alpha contrast, in front of fence 1 from close
// by, so that the fence fills the frame and every partly covered pixel lies
// on an edge of its texture.
class ModeCoverage : public ::testing::TestWithParam<std::tuple<int, bool>> {
protected:
    static void SetUpTestSuite() {
        run = new DemoRun();
        ASSERT_TRUE(run->start(demoFolder(), false));
        ASSERT_TRUE(run->loaded) << joinErrors();
    }
    static void TearDownTestSuite() {
        delete run;
        run = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(run && run->loaded);
        run->lookAt(vec3{-256, 0, 188}, vec3{-256, 0, 288});
        run->demo->mode = std::get<0>(GetParam());
        run->demo->alphaContrast = std::get<1>(GetParam());
    }

    static DemoRun *run;
};

DemoRun *ModeCoverage::run = nullptr;

TEST_P(ModeCoverage, PixelsTellTheModesApart) {
    const std::vector<float> cover = coverage(*run).values;
    int partial = 0, offQuarter = 0, covered = 0;
    float worstBinary = 0, worstQuarter = 0;
    for (float a : cover) {
        if (a > 0.04f && a < 0.96f) partial++;
        if (a > 0.5f) covered++;
        if (offStep(a, 0.25f) > 0.04f) offQuarter++;
        worstBinary = fmaxf(worstBinary, offStep(a, 1.0f));
        worstQuarter = fmaxf(worstQuarter, offStep(a, 0.25f));
    }
    int n = int(cover.size());
    // Whatever the mode, the fence has bars and holes.
    EXPECT_GT(covered, n / 20);
    EXPECT_LT(covered, n - n / 20);

    switch (run->demo->mode) {
    case MODE_ALPHA_TEST:
        EXPECT_LT(worstBinary, 0.02f) << "a pixel partly covered";
        break;
    case MODE_ALPHA_TO_COVERAGE:
        EXPECT_LT(worstQuarter, 0.02f) << "coverage between the steps of 4 samples";
        EXPECT_GT(partial, n / 200) << "no partly covered edges";
        break;
    case MODE_ALPHA_BLEND:
        EXPECT_GT(offQuarter, n / 200) << "coverage only in steps";
        break;
    }
    // No switch of a mode outlives its frame.
    EXPECT_FALSE(glIsEnabled(GL_SAMPLE_ALPHA_TO_COVERAGE_ARB));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

std::string modeCaseName(const ::testing::TestParamInfo<ModeCoverage::ParamType> &info) {
    static const char *const names[] = {"Blend", "Coverage", "Test"};
    return std::string(names[std::get<0>(info.param)]) + (std::get<1>(info.param) ? "WithContrast" : "Plain");
}

INSTANTIATE_TEST_SUITE_P(AllModes, ModeCoverage,
                         ::testing::Combine(::testing::Values(MODE_ALPHA_BLEND, MODE_ALPHA_TO_COVERAGE, MODE_ALPHA_TEST),
                                            ::testing::Bool()),
                         modeCaseName);

// A texture of one colour and alpha, 4 by 4 texels.
int solidTexture(Renderer &renderer, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    unsigned char *pixels = static_cast<unsigned char *>(malloc(4 * 4 * 4));
    for (int i = 0; i < 16; i++) {
        pixels[4 * i] = r;
        pixels[4 * i + 1] = g;
        pixels[4 * i + 2] = b;
        pixels[4 * i + 3] = a;
    }
    Image *image = new Image();
    image->loadFromMemory(pixels, 4, 4, FORMAT_RGBA8, true, false);
    return renderer.addTexture(image, TEX_NO_ANISOTROPY);
}

// Alpha blending sorts: with half-transparent red fences and blue grate4b
// quads over black, the centre of the view shows whichever was drawn last
// most strongly. Looking past fences 3 and 4 at grate 7, the fences are
// nearer and must be drawn after it; from behind grate 7 looking back, the
// other way round. Every other object is fully transparent. Alpha contrast
// cuts a flat alpha to solid or open pixel by pixel, so through it the
// objects are opaque and the nearest one, drawn last, is all that shows.
TEST(DemoBlend, QuadsAreDrawnFarthestFirst) {
    struct Case {
        vec3 from, to;
        unsigned char red, blue;  // the centre pixel over black, half transparent
        bool fencesNearer;
    };
    // Red over red over blue: (0.5 + 0.25, 0, 0.125); blue over red over red: (0.375, 0, 0.5).
    const Case cases[] = {
        {{400, 0, -100}, {832, 0, 288}, 191, 32, true},
        {{900, 0, 500}, {528, 0, 0}, 96, 128, false},
    };
    DemoRun run;
    ASSERT_TRUE(run.start(demoFolder(), false));
    ASSERT_TRUE(run.loaded) << joinErrors();
    DemoApp &demo = *run.demo;
    Renderer &renderer = *demo.renderer;
    const int halfRed = solidTexture(renderer, 255, 0, 0, 128), halfBlue = solidTexture(renderer, 0, 0, 255, 128);
    const int red = solidTexture(renderer, 255, 0, 0, 255), blue = solidTexture(renderer, 0, 0, 255, 255);
    demo.grate1Texture = demo.grateTexture = solidTexture(renderer, 0, 255, 0, 0);
    demo.mode = MODE_ALPHA_BLEND;

    for (bool contrast : {false, true}) {
        demo.alphaContrast = contrast;
        demo.fenceTexture = contrast ? red : halfRed;
        demo.grate4bTexture = contrast ? blue : halfBlue;
        for (const Case &c : cases) {
            run.lookAt(c.from, c.to);
            Image image;
            run.frame(image);
            const unsigned char *p = pixel(image, image.getWidth() / 2, image.getHeight() / 2);
            unsigned char wantRed = contrast ? (c.fencesNearer ? 255 : 0) : c.red;
            unsigned char wantBlue = contrast ? (c.fencesNearer ? 0 : 255) : c.blue;
            EXPECT_NEAR(p[0], wantRed, 4) << "from " << c.from.x << ", " << c.from.z << (contrast ? " with contrast" : "");
            EXPECT_NEAR(p[1], 0, 4);
            EXPECT_NEAR(p[2], wantBlue, 4) << "from " << c.from.x << ", " << c.from.z << (contrast ? " with contrast" : "");
        }
    }
}

// The quads leave depth writes off in alpha-blend mode; the next frame must
// still clear depth, or a step back leaves the nearer depths of the previous
// frame in front of the corridor.
TEST(DemoBlend, NextFrameClearsDepthAfterTheQuads) {
    DemoRun run;
    ASSERT_TRUE(run.start(demoFolder()));
    ASSERT_TRUE(run.loaded) << joinErrors();
    run.demo->mode = MODE_ALPHA_BLEND;
    Image fresh, near, again;
    run.lookAt(vec3{-500, -64, 0}, vec3{1000, -64, 0});
    run.frame(fresh);
    run.lookAt(vec3{-300, -64, 0}, vec3{1000, -64, 0});
    run.frame(near);
    run.lookAt(vec3{-500, -64, 0}, vec3{1000, -64, 0});
    run.frame(again);
    size_t bytes = size_t(fresh.getWidth()) * size_t(fresh.getHeight()) * 3;
    EXPECT_EQ(memcmp(fresh.getPixels(), again.getPixels(), bytes), 0);
}

// The alpha shader learns the mode it draws for and the samples of the
// frame's pixels, in every mode.
TEST(DemoContrast, ShaderGetsTheModeAndTheFramesSampleCount) {
    DemoRun run;
    ASSERT_TRUE(run.start(demoFolder(), false));
    ASSERT_TRUE(run.loaded) << joinErrors();
    ASSERT_GT(run.demo->frameSamples(), 1);
    run.lookAt(vec3{-256, 0, 188}, vec3{-256, 0, 288});
    for (int mode : {MODE_ALPHA_TEST, MODE_ALPHA_BLEND, MODE_ALPHA_TO_COVERAGE}) {
        run.demo->mode = mode;
        Image image;
        run.frame(image);
        // The last quad leaves the alpha shader in use.
        GLhandleARB program = glGetHandleARB(GL_PROGRAM_OBJECT_ARB);
        ASSERT_NE(program, GLhandleARB(0));
        GLint alphaMode = -1, sampleCount = -1;
        glGetUniformivARB(program, glGetUniformLocationARB(program, "alphaMode"), &alphaMode);
        glGetUniformivARB(program, glGetUniformLocationARB(program, "sampleCount"), &sampleCount);
        EXPECT_EQ(alphaMode, mode);
        EXPECT_EQ(sampleCount, run.demo->frameSamples());
    }
}

// 64-bit FNV-1a of a frame's pixels.
uint64_t frameHash(const Image &image) {
    uint64_t hash = 14695981039346656037ull;
    const size_t bytes = size_t(image.getWidth()) * size_t(image.getHeight()) * 3;
    for (size_t i = 0; i < bytes; i++) hash = (hash ^ image.getPixels()[i]) * 1099511628211ull;
    return hash;
}

// Without alpha contrast the demo draws what it always drew, pixel for
// pixel: the start view and a far fence, in every mode, against the frames
// recorded before the alpha shader learnt the mode.
TEST(DemoContrast, OffDrawsTheFramesItAlwaysDrew) {
    struct View {
        vec3 from, to;
        uint64_t hashes[3];  // per mode
    };
    const View views[] = {
        {{-500, -64, 0}, {1000, -64, 0}, {0xa045b6e3f4c3d31bull, 0xea7563e922111c7bull, 0x5d18364fed885590ull}},
        {{-256, 0, -280}, {-256, 0, 288}, {0x7283810ec9326cd8ull, 0x48a2c79ba146e91eull, 0x382278e0db8829b6ull}},
    };
    DemoRun run;
    ASSERT_TRUE(run.start(demoFolder()));
    ASSERT_TRUE(run.loaded) << joinErrors();
    run.demo->alphaContrast = false;
    for (const View &view : views)
        for (int mode = MODE_ALPHA_BLEND; mode <= MODE_ALPHA_TEST; mode++) {
            run.demo->mode = mode;
            run.lookAt(view.from, view.to);
            Image image;
            run.frame(image);
            EXPECT_EQ(frameHash(image), view.hashes[mode]) << "mode " << mode << " from " << view.from.x << ", "
                                                           << view.from.z;
        }
}

}  // namespace
