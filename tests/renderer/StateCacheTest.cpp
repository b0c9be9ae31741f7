/*
 * Tests that the renderer's cached state agrees with GL's real state after each apply. Selections
 * of shader, textures, blending, depth function, masks and texture environments are collected
 * first, and apply then brings GL to them; what isn't selected again falls back to its default,
 * apart from texture environments, which are set separately per unit. Since the renderer may skip
 * calls it thinks needless, the tests run changes in sequence and read GL directly. Reading must
 * restore the active unit, which the cache relies on.
 */
#include "tests/renderer/RendererTest.h"

#include "opengl/GLExtensions.h"

namespace {

// Both samplers affect the result, so both keep a location that the tests can query.
const char *const twoSamplerShader =
    "[Vertex shader]\n"
    "void main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = gl_Vertex; }\n"
    "[Fragment shader]\n"
    "uniform sampler2D Base;\n"
    "uniform sampler2D Derv;\n"
    "void main() { gl_FragColor = texture2D(Base, gl_TexCoord[0].xy) * texture2D(Derv, gl_TexCoord[0].xy); }\n";

// One row of selections; textures are indices into the test's textures, -1 none.
struct Selection {
    const char *name;
    bool shader;
    bool named; // textures by sampler name ("Derv", "Base") instead of by unit
    // Indexed by unit; with named textures, entry 0 goes to "Derv" and entry 1 to "Base".
    int textures[2];
    // A source of -1 turns blending off.
    int srcBlend, dstBlend;
    // -1 turns the depth test off, which differs from DEPTH_ALWAYS, where the test stays on.
    int depthFunc;
    int mask;
};

// Adds two small textures and a two-sampler shader, and pairs a method that makes a selection with
// one that checks GL against it.
class StateCacheTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        if (HasFatalFailure()) return;
        // The index serves as seed, so the two images differ.
        for (int i = 0; i < 2; i++) texture[i] = renderer->addTexture(makeImage(4, 4, FORMAT_RGBA8, false, i), 0);
        shader = renderer->loadShader(writeFile("two.shd", twoSamplerShader).getString());
        ASSERT_GE(shader, 0) << joinErrors();
    }

    // Only records the selection; GL is expected to follow at the next apply.
    void select(const Selection &s) {
        if (s.shader) renderer->setShader(shader);
        // Units are handed to names in the order they are selected, so "Derv" gets unit 0 and
        // "Base" unit 1. That lets the same table row describe both ways of selecting.
        const char *names[2] = {"Derv", "Base"};
        for (int unit = 0; unit < 2; unit++) {
            // Skipped, not set to -1: a unit used by the previous row has to be switched off by
            // apply itself.
            if (s.textures[unit] < 0) continue;
            if (s.named) {
                renderer->setTexture(names[unit], texture[s.textures[unit]]);
            } else {
                renderer->setTexture(unit, texture[s.textures[unit]]);
            }
        }
        renderer->setBlending(s.srcBlend, s.dstBlend);
        renderer->setDepthFunc(s.depthFunc);
        renderer->setMask(s.mask);
    }

    static GLint getInt(GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    // Compares GL's own state with a selection just applied.
    void expectGLState(const Selection &s) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(GLint(s.shader ? renderer->getShader(shader).program : 0), getInt(GL_CURRENT_PROGRAM));

        // Looks at all units, as a texture left enabled on a higher one would otherwise go
        // unnoticed.
        for (int unit = 0; unit < renderer->getTextureUnitCount(); unit++) {
            ReadOnUnit on(unit);
            // Rows describe two units; those above must be off.
            int selected = unit < 2 ? s.textures[unit] : -1;
            EXPECT_EQ(selected >= 0, glIsEnabled(GL_TEXTURE_2D) == GL_TRUE) << "unit " << unit;
            if (selected >= 0) {
                EXPECT_EQ(GLint(renderer->getTexture(texture[selected]).glName), getInt(GL_TEXTURE_BINDING_2D));
            }
        }

        EXPECT_EQ(s.srcBlend != -1, glIsEnabled(GL_BLEND) == GL_TRUE);
        // The factors mean nothing while blending is off, and the renderer is free to leave old
        // ones there.
        if (s.srcBlend != -1) {
            EXPECT_EQ(s.srcBlend, getInt(GL_BLEND_SRC_RGB));
            EXPECT_EQ(s.dstBlend, getInt(GL_BLEND_DST_RGB));
        }
        EXPECT_EQ(s.depthFunc != -1, glIsEnabled(GL_DEPTH_TEST) == GL_TRUE);
        if (s.depthFunc != -1) {
            EXPECT_EQ(s.depthFunc, getInt(GL_DEPTH_FUNC));
        }

        GLboolean depthMask = GL_FALSE, colorMask[4] = {};
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        EXPECT_EQ((s.mask & MASK_DEPTH) != 0, depthMask == GL_TRUE);
        EXPECT_EQ((s.mask & MASK_RED) != 0, colorMask[0] == GL_TRUE);
        EXPECT_EQ((s.mask & MASK_GREEN) != 0, colorMask[1] == GL_TRUE);
        EXPECT_EQ((s.mask & MASK_BLUE) != 0, colorMask[2] == GL_TRUE);
        EXPECT_EQ((s.mask & MASK_ALPHA) != 0, colorMask[3] == GL_TRUE);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    }

    int texture[2] = {-1, -1};
    int shader = -1;
};

// Applied in this order, so each row also tests the change from the one before.
const Selection sequence[] = {
    {"one texture", false, false, {0, -1}, -1, -1, DEPTH_LEQUAL, MASK_ALL},
    {"two textures, blending, no depth test, color only", false, false, {1, 0}, BLEND_SRC_ALPHA,
     BLEND_ONE_MINUS_SRC_ALPHA, -1, MASK_COLOR},
    {"shader with named textures, blending, no depth test, color only", true, true, {0, 1}, BLEND_ONE, BLEND_ONE, -1,
     MASK_COLOR},
    {"nothing selected after all that: the default state", false, false, {-1, -1}, -1, -1, DEPTH_LEQUAL, MASK_ALL},
    {"second unit only, other depth function, depth and red only", false, false, {-1, 1}, BLEND_DST_COLOR, BLEND_ZERO,
     DEPTH_GREATER, MASK_DEPTH | MASK_RED},
    {"the same blending kept, depth always passes, all writes", false, false, {-1, 1}, BLEND_DST_COLOR, BLEND_ZERO,
     DEPTH_ALWAYS, MASK_ALL},
};

// The rows share one renderer and context, so each starts from the GL state the row before it
// left.
TEST_F(StateCacheTest, ApplyLeavesGLInTheSelectedState) {
    for (const Selection &s : sequence) {
        select(s);
        renderer->apply();
        expectGLState(s);
    }
}

// A sampler uniform holds a unit number and keeps it with the program, so it has to be rewritten
// when the order of selection changes.
TEST_F(StateCacheTest, NamedTexturesTakeUnitsInSelectionOrderAndPointTheirSamplers) {
    GLhandleARB program = renderer->getShader(shader).program;
    GLint derv = glGetUniformLocationARB(program, "Derv");
    GLint base = glGetUniformLocationARB(program, "Base");

    // The opposite order first, so the second apply must re-point both samplers.
    renderer->setShader(shader);
    // Here "Base" gets unit 0 and "Derv" unit 1; the second selection swaps them.
    renderer->setTexture("Base", texture[1]);
    renderer->setTexture("Derv", texture[0]);
    renderer->apply();

    // The shader is selected again because an apply uses up the selection.
    renderer->setShader(shader);
    renderer->setTexture("Derv", texture[0]);
    renderer->setTexture("Base", texture[1]);
    renderer->apply();

    GLint unit = -1;
    // The value read is the unit the sampler points to, not a texture name.
    glGetUniformivARB(program, derv, &unit);
    EXPECT_EQ(0, unit);
    glGetUniformivARB(program, base, &unit);
    EXPECT_EQ(1, unit);
    expectGLState({"Derv then Base", true, false, {0, 1}, -1, -1, DEPTH_LEQUAL, MASK_ALL});
}

// With several targets enabled on a unit, fixed-function GL prefers cube over 2D over 1D. A target
// left on after a change of type could therefore hide the new texture, so exactly one may be
// enabled.
TEST_F(StateCacheTest, ChangingTextureTypeSwitchesTheEnabledTarget) {
    int oneD = renderer->addTexture(makeImage(8, 1, FORMAT_RGBA8, false, 3), TEX_1D);
    // The cube map is described by hand: six face images go into the structure, the GL object is
    // created from them, and only then is it stored to get an id.
    Texture cube = {};
    cube.type = TEXTYPE_CUBE;
    cube.width = cube.height = 4;
    cube.depth = 1;
    for (int face = 0; face < 6; face++) cube.images[face] = makeImage(4, 4, FORMAT_RGB8, false, unsigned(face));
    ASSERT_TRUE(renderer->createTextureObject(cube));
    int cubeId = renderer->storeTexture(cube);
    ASSERT_GE(oneD, 0);

    const struct {
        int texture;
        GLenum enabled; // 0: none
    } steps[] = {{texture[0], GL_TEXTURE_2D}, {oneD, GL_TEXTURE_1D}, {cubeId, GL_TEXTURE_CUBE_MAP},
                 {texture[1], GL_TEXTURE_2D}, {-1, 0}};
    const GLenum targets[] = {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.texture);
        renderer->setTexture(0, step.texture);
        renderer->apply();
        ReadOnUnit on(0);
        // Compares all three targets, so both a missing enable and a leftover one fail.
        for (GLenum target : targets) EXPECT_EQ(target == step.enabled, glIsEnabled(target) == GL_TRUE) << target;
        if (step.enabled == GL_TEXTURE_CUBE_MAP) {
            EXPECT_EQ(GLint(renderer->getTexture(cubeId).glName), getInt(GL_TEXTURE_BINDING_CUBE_MAP));
        }
    }
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// Removes a bound texture and makes another that gets the same id. GL drops the binding when it
// deletes the texture, so the renderer must forget it as well, or it would skip the bind for an id
// that looks unchanged.
TEST_F(StateCacheTest, RemovedTextureIsNotThoughtStillBound) {
    renderer->setTexture(0, texture[1]);
    renderer->apply();
    renderer->removeTexture(texture[1]);
    int again = renderer->addTexture(makeImage(4, 4, FORMAT_RGBA8, false, 9), 0);
    // Without the same id coming back, the rest would not test the case at all.
    ASSERT_EQ(texture[1], again);

    renderer->setTexture(0, again);
    renderer->apply();
    expectGLState({"new texture in the freed slot", false, false, {1, -1}, -1, -1, DEPTH_LEQUAL, MASK_ALL});
}

// Texture (index into the test's textures, -1 none) and the ops of both
// halves, per unit, for one apply.
struct UnitSelection {
    // Unlike the environment, a texture of -1 isn't selected at all and the unit must end up
    // disabled.
    int texture;
    int op;
};

// Gives the environment mode expected when the color and alpha halves use the same op.
GLint envModeOf(int op) {
    switch (op) {
    case TEXENV_MODULATE: return GL_MODULATE;
    case TEXENV_ADD: return GL_ADD;
    case TEXENV_REPLACE: return GL_REPLACE;
    default: return GL_COMBINE_ARB; // what the first apply leaves for TEXENV_NONE
    }
}

// Textures and environments are both set on GL's active unit, so one missed unit switch changes
// the wrong unit. From row 1 to row 2, for example, unit 0 keeps its texture but goes from
// modulate to add, while unit 1 loses its texture and keeps its environment.
TEST_F(StateCacheTest, TexturesAndEnvironmentsLandOnTheirOwnUnits) {
    ASSERT_GE(renderer->getTextureUnitCount(), 3);
    // Applied in order; each row changes some units and keeps others, so a
    // change sent to the unit left active by the row before shows up.
    const UnitSelection rows[][3] = {
        {{0, TEXENV_MODULATE}, {1, TEXENV_NONE}, {-1, TEXENV_ADD}},
        {{1, TEXENV_MODULATE}, {1, TEXENV_NONE}, {-1, TEXENV_REPLACE}},
        {{1, TEXENV_ADD}, {-1, TEXENV_NONE}, {-1, TEXENV_REPLACE}},
        {{1, TEXENV_ADD}, {0, TEXENV_REPLACE}, {0, TEXENV_NONE}},
        {{-1, TEXENV_NONE}, {0, TEXENV_REPLACE}, {1, TEXENV_MODULATE}},
        {{0, TEXENV_NONE}, {-1, TEXENV_NONE}, {1, TEXENV_MODULATE}},
    };
    int index = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << index++);
        for (int unit = 0; unit < 3; unit++) {
            if (row[unit].texture >= 0) renderer->setTexture(unit, texture[row[unit].texture]);
            // The environment is set even for a unit without a texture, and its mode is checked
            // there too.
            renderer->setTextureEnv(unit, row[unit].op, row[unit].op);
        }
        renderer->apply();
        for (int unit = 0; unit < 3; unit++) {
            ReadOnUnit on(unit);
            const UnitSelection &u = row[unit];
            EXPECT_EQ(u.texture >= 0, glIsEnabled(GL_TEXTURE_2D) == GL_TRUE) << "unit " << unit;
            if (u.texture >= 0) {
                EXPECT_EQ(GLint(renderer->getTexture(texture[u.texture]).glName), getInt(GL_TEXTURE_BINDING_2D))
                    << "unit " << unit;
            }
            GLint mode = 0;
            glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
            EXPECT_EQ(envModeOf(u.op), mode) << "unit " << unit;
        }
    }
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// Making a texture has to bind it on the active unit. If the old binding weren't put back, the
// second apply would see the same selection, send nothing and leave the wrong texture bound.
TEST_F(StateCacheTest, MakingTexturesKeepsWhatTheActiveUnitHasBound) {
    renderer->apply(); // the first apply sets every unit's environment
    // Unit 1 changes last and stays active, holding texture 1.
    const Selection held = {"units 0 and 1 after textures were made", false, false, {0, 1}, -1, -1, DEPTH_LEQUAL,
                            MASK_ALL};
    select(held);
    renderer->apply();
    // Makes sure the unit at risk is the one that holds a texture the cache remembers.
    ASSERT_EQ(GL_TEXTURE1_ARB, getInt(GL_ACTIVE_TEXTURE_ARB));

    // Three ways of making a texture, each with its own binding to undo: 2D, 1D and a render
    // target.
    int made[] = {
        renderer->addTexture(makeImage(4, 4, FORMAT_RGBA8, false, 5), 0),
        renderer->addTexture(makeImage(8, 1, FORMAT_RGBA8, false, 6), TEX_1D),
        renderer->addRenderTarget(4, 4, FORMAT_RGBA8, false, false),
    };
    for (int id : made) ASSERT_GE(id, 0);
    select(held);
    renderer->apply();
    expectGLState(held);
    // Apply has no reason to touch the 1D binding of this unit, so the new 1D texture must not
    // have been left there.
    ReadOnUnit on(1);
    EXPECT_EQ(0, getInt(GL_TEXTURE_BINDING_1D));
}

// Runs on the plain fixture, as it needs no shared textures or shader, and makes a second renderer
// on the same context.
TEST_F(RendererTest, WithoutMultitextureOnlyUnitZeroIsUsed) {
    bool multitexture = GL_ARB_multitexture;
    // Off only while the constructor runs, so the renderer has to settle its unit count there; the
    // old value is back before anything else reads it.
    GL_ARB_multitexture = false;
    GLRenderer single;
    GL_ARB_multitexture = multitexture;
    EXPECT_EQ(1, single.getTextureUnitCount());
    EXPECT_GT(renderer->getTextureUnitCount(), 1);

    int id = single.addTexture(makeImage(2, 2, FORMAT_RGB8, false, 1), 0);
    single.setTexture(0, id);
    single.apply();
    GLint activeUnit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &activeUnit);
    EXPECT_EQ(GL_TEXTURE0_ARB, activeUnit);
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_TEXTURE_2D));
    // Releasing must also turn off the texture target that the apply enabled, not just delete the
    // texture.
    single.releaseResources();
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_TEXTURE_2D));
}

// Texture-environment state of the active unit.
struct Combiner {
    // Operand 2 is the only operand kept, since it is what separates interpolating by a color from
    // interpolating by an alpha.
    GLint function, source[3], operand2;
};

// Reads the color half or the alpha half of the unit that is active, so the caller picks the unit
// first.
Combiner readCombiner(bool color) {
    Combiner c = {};
    glGetTexEnviv(GL_TEXTURE_ENV, color ? GL_COMBINE_RGB_ARB : GL_COMBINE_ALPHA_ARB, &c.function);
    for (int i = 0; i < 3; i++) {
        // The three source names are consecutive values in GL, so adding i reaches sources 0 to 2.
        glGetTexEnviv(GL_TEXTURE_ENV, GLenum((color ? GL_SOURCE0_RGB_ARB : GL_SOURCE0_ALPHA_ARB) + i), &c.source[i]);
    }
    glGetTexEnviv(GL_TEXTURE_ENV, color ? GL_OPERAND2_RGB_ARB : GL_OPERAND2_ALPHA_ARB, &c.operand2);
    return c;
}

struct CombinerCase {
    int op;
    Combiner color; // source 0 of TEXENV_DOT3_NEXT_UNIT is unit 0's texture, source 1 unit 1's
};

// Runs through the combine ops on unit 0, then checks that plain ops leave combine mode again.
TEST_F(StateCacheTest, CombineOpsSetUpTheCombiner) {
    // The combiner's defaults fill what an op leaves alone.
    const GLint P = GL_PREVIOUS_ARB, T = GL_TEXTURE, C = GL_PRIMARY_COLOR_ARB, CONST = GL_CONSTANT_ARB;
    // The order of rows matters. A function of two arguments ignores source 2, so the value
    // expected there is whatever was set earlier: CONST up to the first interpolating row, and T
    // for the rows after the last one. Moving a row can change what its neighbours should expect.
    const CombinerCase cases[] = {
        {TEXENV_PASS, {GL_REPLACE, {P, P, CONST}, GL_SRC_ALPHA}},
        {TEXENV_DOT3, {GL_DOT3_RGBA_ARB, {P, T, CONST}, GL_SRC_ALPHA}},
        {TEXENV_LERP_BY_PRIMARY, {GL_INTERPOLATE_ARB, {T, P, C}, GL_SRC_COLOR}},
        {TEXENV_LERP_BY_TEXTURE, {GL_INTERPOLATE_ARB, {C, P, T}, GL_SRC_COLOR}},
        {TEXENV_LERP_BY_TEXTURE_ALPHA, {GL_INTERPOLATE_ARB, {P, T, T}, GL_SRC_ALPHA}},
        {TEXENV_DOT3_NEXT_UNIT, {GL_DOT3_RGBA_ARB, {GL_TEXTURE0_ARB, GL_TEXTURE1_ARB, T}, GL_SRC_ALPHA}},
        {TEXENV_MODULATE, {GL_MODULATE, {P, T, T}, GL_SRC_ALPHA}},
        {TEXENV_ADD, {GL_ADD, {P, T, T}, GL_SRC_ALPHA}},
        {TEXENV_REPLACE, {GL_REPLACE, {T, T, T}, GL_SRC_ALPHA}},
    };
    // Each op in the color half, with TEXENV_PASS in the alpha half; the
    // alpha half is set once and kept.
    for (const CombinerCase &c : cases) {
        SCOPED_TRACE(c.op);
        // The halves differ for modulate, add and replace, which forces combine mode where equal
        // halves would give the plain mode.
        renderer->setTextureEnv(0, c.op, TEXENV_PASS);
        renderer->apply();
        ReadOnUnit on(0);
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        EXPECT_EQ(GL_COMBINE_ARB, mode);
        Combiner color = readCombiner(true);
        EXPECT_EQ(c.color.function, color.function);
        EXPECT_EQ(c.color.source[0], color.source[0]);
        EXPECT_EQ(c.color.source[1], color.source[1]);
        EXPECT_EQ(c.color.source[2], color.source[2]);
        EXPECT_EQ(c.color.operand2, color.operand2);
        Combiner alpha = readCombiner(false);
        // A change to the color half must leave the alpha half passing the previous color through.
        EXPECT_EQ(GL_REPLACE, alpha.function);
        EXPECT_EQ(P, alpha.source[0]);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    }

    // Equal ops of the three plain kinds use the plain environment modes.
    const int plain[][2] = {{TEXENV_MODULATE, GL_MODULATE}, {TEXENV_ADD, GL_ADD}, {TEXENV_REPLACE, GL_REPLACE}};
    // The last row above left the unit in combine mode, so the first plain op also has to switch
    // the mode back.
    for (const auto &p : plain) {
        renderer->setTextureEnv(0, p[0], p[0]);
        renderer->apply();
        ReadOnUnit on(0);
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        EXPECT_EQ(p[1], mode);
    }
}

} // namespace
