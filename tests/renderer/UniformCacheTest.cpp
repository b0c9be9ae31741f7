/*
 * Checks that the renderer's uniform setters leave the right values in GL when programs alternate,
 * are replaced or lack a uniform. The fixture loads two programs that share uniform names at
 * different locations; the tests set values through the renderer and read them back from GL with
 * samplerUnit and floats. A value wrongly taken as already sent therefore shows up as an old value
 * in the program.
 */
#include "tests/renderer/RendererTest.h"

#include "opengl/GLExtensions.h"

namespace {

// Two programs with different uniform layouts, so that the same name has
// a different location in each.
const char *const firstShader =
    "[Vertex shader]\n"
    "void main() { gl_Position = gl_Vertex; }\n"
    "[Fragment shader]\n"
    "uniform sampler2D Base;\n"
    "uniform sampler2D Derv;\n"
    "uniform vec2 texSize;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(Base, texSize) * texture2D(Derv, texSize);\n"
    "}\n";

// Declares the shared names after an array and a float, and the samplers in reverse order. Every
// uniform is used in main, because GL may drop an unused one and its location would then be -1.
const char *const secondShader =
    "[Vertex shader]\n"
    "void main() { gl_Position = gl_Vertex; }\n"
    "[Fragment shader]\n"
    "uniform vec4 colors[3];\n"
    "uniform float scale;\n"
    "uniform sampler2D Derv;\n"
    "uniform sampler2D Base;\n"
    "uniform vec2 texSize;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(Base, texSize) * texture2D(Derv, texSize) * scale +\n"
    "                   colors[0] + colors[1] + colors[2];\n"
    "}\n";

class UniformCacheTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        if (HasFatalFailure()) return;
        for (int i = 0; i < 2; i++) texture[i] = renderer->addTexture(makeImage(4, 4, FORMAT_RGBA8, false, i), 0);
        first = loadShader("first.shd", firstShader);
        second = loadShader("second.shd", secondShader);
        ASSERT_GE(first, 0) << joinErrors();
        ASSERT_GE(second, 0) << joinErrors();
    }

    int loadShader(const char *name, const char *text) {
        // The String from writeFile lives until the whole expression is done, so the pointer stays
        // valid during the load.
        return renderer->loadShader(writeFile(name, text).getString());
    }

    // Applies shader with the named textures "Derv" and "Base" in that order,
    // or the other way round.
    void applyNamed(int shader, bool dervFirst) {
        renderer->setShader(shader);
        // The order of the calls picks the units: the texture named first goes to unit 0 and the
        // second to unit 1.
        renderer->setTexture(dervFirst ? "Derv" : "Base", texture[0]);
        renderer->setTexture(dervFirst ? "Base" : "Derv", texture[1]);
        renderer->apply();
    }

    GLint location(int shader, const char *name) const {
        return glGetUniformLocationARB(renderer->getShader(shader).program, name);
    }

    GLint samplerUnit(int shader, const char *name) const {
        // GL leaves the value alone if the query fails, and -1 matches no unit a test expects.
        GLint unit = -1;
        glGetUniformivARB(renderer->getShader(shader).program, location(shader, name), &unit);
        return unit;
    }

    vec4 floats(int shader, const char *name) const {
        // GL writes as many floats as the uniform has, so a vec2 fills x and y while z and w stay
        // -1.
        vec4 value = {-1, -1, -1, -1};
        glGetUniformfvARB(renderer->getShader(shader).program, location(shader, name), &value.x);
        return value;
    }

    int texture[2] = {-1, -1};
    int first = -1;
    int second = -1;
};

TEST_F(UniformCacheTest, SamplersPointAtTheirUnitsInEveryProgram) {
    // With equal locations, a value remembered for the wrong program could go unnoticed.
    ASSERT_NE(location(first, "Base"), location(second, "Base"));
    const struct {
        int shader;
        bool dervFirst;
    } steps[] = {{0, false}, {1, true}, {0, false}, {1, false}, {0, true}, {0, true}};
    int shaders[2] = {first, second};
    bool dervFirst[2] = {true, true}; // the order each program was last applied with
    bool set[2] = {false, false};
    for (const auto &step : steps) {
        SCOPED_TRACE(testing::Message() << "program " << step.shader << ", Derv first " << step.dervFirst);
        applyNamed(shaders[step.shader], step.dervFirst);
        dervFirst[step.shader] = step.dervFirst;
        set[step.shader] = true;
        // Both programs are checked after each step, since applying one must not disturb the units
        // of the other. A program not applied yet is passed over, as its samplers are still at
        // GL's default.
        for (int p = 0; p < 2; p++) {
            if (!set[p]) continue;
            EXPECT_EQ(dervFirst[p] ? 0 : 1, samplerUnit(shaders[p], "Derv")) << "program " << p;
            EXPECT_EQ(dervFirst[p] ? 1 : 0, samplerUnit(shaders[p], "Base")) << "program " << p;
        }
    }
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(UniformCacheTest, AProgramInAFreedSlotStartsWithNothingKnown) {
    applyNamed(first, false);
    renderer->setUniform2f("texSize", vec2{3, 4});
    renderer->removeShader(first);
    int again = loadShader("again.shd", firstShader);
    // The test means something only if the new program gets the old id, and with it whatever was
    // remembered for that slot.
    ASSERT_EQ(first, again);

    // The new program holds GL's defaults (0), whatever the old one held.
    applyNamed(again, false);
    renderer->setUniform2f("texSize", vec2{3, 4});
    // The old program had Derv on unit 1 too. If that were still remembered, the upload would be
    // skipped and the new program would answer 0.
    EXPECT_EQ(1, samplerUnit(again, "Derv"));
    EXPECT_EQ(0, samplerUnit(again, "Base"));
    EXPECT_EQ(3.0f, floats(again, "texSize").x);
    EXPECT_EQ(4.0f, floats(again, "texSize").y);
}

TEST_F(UniformCacheTest, ValuesReachEachProgramAtItsOwnLocation) {
    ASSERT_NE(location(first, "texSize"), location(second, "texSize"));
    // The same value in both programs, then a change in the first only.
    const struct {
        int shader;
        vec2 value;
    } steps[] = {{0, {1, 2}}, {1, {1, 2}}, {0, {1, 2}}, {0, {5, 6}}, {1, {1, 2}}};
    int shaders[2] = {first, second};
    // The second step repeats the value of the first in another program and must still be sent.
    // The last one repeats what the second program already holds, after the first has moved on to
    // 5 and 6.
    for (const auto &step : steps) {
        renderer->setShader(shaders[step.shader]);
        renderer->apply();
        renderer->setUniform2f("texSize", step.value);
        vec4 held = floats(shaders[step.shader], "texSize");
        EXPECT_EQ(step.value.x, held.x) << "program " << step.shader;
        EXPECT_EQ(step.value.y, held.y) << "program " << step.shader;
    }
    EXPECT_EQ(1.0f, floats(second, "texSize").x);
    EXPECT_EQ(5.0f, floats(first, "texSize").x);
}

TEST_F(UniformCacheTest, AnArrayUploadIsNotMistakenForItsElementsValues) {
    const vec4 element = {1, 2, 3, 4};
    const vec4 whole[2] = {{0, 0, 0, 0}, {9, 9, 9, 9}};
    renderer->setShader(second);
    renderer->apply();
    renderer->setUniform4f("colors[1]", element);
    // Writes elements 0 and 1 of the three, so colors[1] changes from 1, 2, 3, 4 to 9s without
    // being named.
    renderer->setUniformArray4f("colors", whole, 2);
    EXPECT_EQ(9.0f, floats(second, "colors[1]").x);
    // GL holds 9s there now: the same element value must be sent again.
    renderer->setUniform4f("colors[1]", element);
    EXPECT_EQ(1.0f, floats(second, "colors[1]").x);
    EXPECT_EQ(4.0f, floats(second, "colors[1]").w);
}

TEST_F(UniformCacheTest, SettersWithoutAProgramOrForUnknownNamesAreSkippedWithoutError) {
    // No program is in use yet, and a uniform call that reached GL now would raise an error.
    renderer->setUniform1f("scale", 2.0f);
    renderer->setShader(first);
    renderer->apply();
    renderer->setUniform1f("scale", 2.0f); // not in the first program
    // The first program has no "colors", so the null pointer must not be read.
    renderer->setUniformArray4f("colors", nullptr, 2);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    renderer->setShader(second);
    renderer->apply();
    // The same 2.0 was skipped twice before. It arrives only if a skipped call is not remembered
    // as sent.
    renderer->setUniform1f("scale", 2.0f);
    EXPECT_EQ(2.0f, floats(second, "scale").x);
}

} // namespace
