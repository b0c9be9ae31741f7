/*
 * Tests the extension loader without a GL context by handing it made-up extension strings and a
 * lookup function. The fake lookup records the names it is asked for, so a test can check both
 * which pointers were filled and how many functions were requested. Flags and pointers are globals
 * shared by the tests, which is why the fixture resets them before each one.
 */
#include "opengl/GLExtensions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A match counts when a blank or the end of the string follows it, otherwise the search goes on
// behind it. In the last case the first occurrence is followed by G and the second by an
// underscore, so neither counts.
TEST(IsExtensionSupported, FindsOnlyWholeNamesByTheCharacterAfter)
{
    struct Case {
        const char *extensions;
        const char *name;
        bool found;
    };
    const Case cases[] = {
        {nullptr, "GL_ARB_shadow", false},
        {"", "GL_ARB_shadow", false},
        {"GL_ARB_shadow_ambient GL_ARB_multisample", "GL_ARB_shadow", false},
        {"GL_ARB_shadow_ambient GL_ARB_multisample", "GL_ARB_shadow_ambient", true},
        // Last name, with no blank after it.
        {"GL_ARB_multisample GL_ARB_shadow", "GL_ARB_shadow", true},
        // First seen as the start of a longer name, later on its own.
        {"GL_ARB_shadow_ambient GL_ARB_shadow GL_EXT_fog_coord", "GL_ARB_shadow", true},
        // The character before an occurrence is not looked at.
        {"XGL_ARB_shadow", "GL_ARB_shadow", true},
        {"GL_ARB_shadowGL_ARB_shadow_x", "GL_ARB_shadow", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isExtensionSupported(c.extensions, c.name), c.found)
            << '"' << (c.extensions ? c.extensions : "(null)") << "\" / " << c.name;
}

// Answers every name with a distinct non-null address and remembers what was asked.
std::set<std::string> asked;
// Elements of a std::set do not move when others are inserted, so an address stays valid until the
// set is cleared. A name asked for twice gets the same address and counts once in asked.size().
void *fakeLookup(const char *name)
{
    return const_cast<std::string *>(&*asked.insert(name).first);
}
void *nullLookup(const char *)
{
    return nullptr;
}

class ExtensionLoader : public ::testing::Test {
protected:
    void SetUp() override
    {
        asked.clear();
        // Start from nothing found and every pointer null.
        initExtensions("", nullptr, nullLookup);
// initExtensions leaves the pointers of extensions it does not find as they were, so the empty
// string above cannot clear what an earlier test loaded. Each pointer is nulled by hand, or the
// checks for null would depend on test order.
#define RESET_ENTRY_POINT(type, name) name = nullptr;
        ALL_ENTRY_POINTS(RESET_ENTRY_POINT)
#undef RESET_ENTRY_POINT
    }
};

TEST_F(ExtensionLoader, FragmentProgramAloneBringsTheProgramEntryPoints)
{
    initExtensions("GL_ARB_fragment_program", nullptr, fakeLookup);
    EXPECT_TRUE(GL_ARB_fragment_program);
    EXPECT_FALSE(GL_ARB_vertex_program);
    EXPECT_NE(glProgramStringARB, nullptr);
    EXPECT_NE(glIsProgramARB, nullptr);
    EXPECT_NE(glGetProgramLocalParameterfvARB, nullptr);
    // The generic attributes come only with a vertex program or vertex shader.
    EXPECT_EQ(glVertexAttribPointerARB, nullptr);
    // Counts distinct names, so a function fetched under several conditions still adds one.
    EXPECT_EQ(asked.size(), 19u);
}

TEST_F(ExtensionLoader, VertexShaderBringsItsOwnAndTheAttributeEntryPoints)
{
    initExtensions("GL_ARB_vertex_shader", nullptr, fakeLookup);
    EXPECT_NE(glGetAttribLocationARB, nullptr);
    EXPECT_NE(glVertexAttrib4NuivARB, nullptr);
    EXPECT_NE(glEnableVertexAttribArrayARB, nullptr);
    EXPECT_EQ(glProgramStringARB, nullptr);
    // 3 functions belong to the vertex shader extension itself, 43 are the generic attribute calls
    // it shares with vertex programs.
    EXPECT_EQ(asked.size(), 3u + 43u);
}

TEST_F(ExtensionLoader, BlendSubtractAloneBringsTheBlendEquation)
{
    // Subtraction is chosen through glBlendEquationEXT, which the minmax extension also uses, so
    // it has to be fetched when either of the two is present.
    initExtensions("GL_EXT_blend_subtract", nullptr, fakeLookup);
    EXPECT_FALSE(GL_EXT_blend_minmax);
    EXPECT_TRUE(GL_EXT_blend_subtract);
    EXPECT_NE(glBlendEquationEXT, nullptr);
}

TEST_F(ExtensionLoader, EdgeClampFlagTakesEitherName)
{
    initExtensions("GL_SGIS_texture_edge_clamp", nullptr, fakeLookup);
    EXPECT_TRUE(GL_EXT_texture_edge_clamp);
    initExtensions("GL_EXT_texture_edge_clamp", nullptr, fakeLookup);
    EXPECT_TRUE(GL_EXT_texture_edge_clamp);
    // A string with neither name must turn the flag off again: each call works the flags out anew
    // instead of only adding to them.
    initExtensions("GL_ARB_multisample", nullptr, fakeLookup);
    EXPECT_FALSE(GL_EXT_texture_edge_clamp);
}

TEST_F(ExtensionLoader, MultitextureFetchesTheFloatFormsOnly)
{
    initExtensions("GL_ARB_multitexture", nullptr, fakeLookup);
    EXPECT_NE(glActiveTextureARB, nullptr);
    EXPECT_NE(glClientActiveTextureARB, nullptr);
    EXPECT_NE(glMultiTexCoord4fvARB, nullptr);
    // 2 functions select the unit, and 4 coordinate counts times 2 forms, by value and by pointer,
    // make 8 more: 10 in all.
    EXPECT_EQ(asked.size(), 10u);
    EXPECT_EQ(asked.count("glMultiTexCoord2dARB"), 0u);
}

TEST_F(ExtensionLoader, PointersOfExtensionsNotFoundLaterKeepTheirValues)
{
    initExtensions("GL_ARB_vertex_buffer_object", nullptr, fakeLookup);
    const PFNGLBINDBUFFERARBPROC found = glBindBufferARB;
    ASSERT_NE(found, nullptr);
    // The second lookup answers null to everything, so an unchanged pointer proves that it was not
    // fetched again. A non-null pointer is therefore no sign that the current context has the
    // extension; callers must test the flag.
    initExtensions("GL_ARB_multisample", nullptr, nullLookup);
    EXPECT_FALSE(GL_ARB_vertex_buffer_object);
    EXPECT_EQ(glBindBufferARB, found);
    // An entry point the lookup does not know is stored as null.
    EXPECT_TRUE(GL_ARB_multisample);
    EXPECT_EQ(glSampleCoverageARB, nullptr);
}

TEST_F(ExtensionLoader, FramebufferObjectsBringTheirEntryPoints)
{
    initExtensions("GL_EXT_framebuffer_object GL_EXT_framebuffer_multisample GL_EXT_framebuffer_blit", nullptr,
                   fakeLookup);
    EXPECT_FALSE(GL_ARB_framebuffer_object);
    EXPECT_NE(glGenerateMipmapEXT, nullptr);
    EXPECT_NE(glRenderbufferStorageMultisampleEXT, nullptr);
    EXPECT_NE(glBlitFramebufferEXT, nullptr);
    // The EXT functions and the ones without a suffix have separate pointers, and the EXT names
    // must not fill the latter.
    EXPECT_EQ(glBindFramebuffer, nullptr);
    initExtensions("GL_ARB_framebuffer_object", nullptr, fakeLookup);
    EXPECT_NE(glBindFramebuffer, nullptr);
    EXPECT_NE(glRenderbufferStorageMultisample, nullptr);
    EXPECT_EQ(asked.count("glBlitFramebuffer"), 1u);
}

TEST_F(ExtensionLoader, TimerQueryBringsTheQueryCallsItExtends)
{
    initExtensions("GL_ARB_timer_query", nullptr, fakeLookup);
    EXPECT_TRUE(GL_ARB_timer_query);
    EXPECT_FALSE(GL_ARB_occlusion_query);
    EXPECT_NE(glBeginQuery, nullptr);
    EXPECT_NE(glGetQueryObjectui64v, nullptr);
    // Timer queries build on the query functions without a suffix; the ARB-suffixed pointers stay
    // null while the occlusion query extension is missing.
    EXPECT_EQ(glBeginQueryARB, nullptr);
    EXPECT_EQ(asked.size(), 8u);
}

TEST_F(ExtensionLoader, WindowSystemFlagsLookInBothStrings)
{
    // The two strings divide the names on purpose: one GLX name appears in the GL string only, the
    // other two in the window-system string only.
    initExtensions("GL_ARB_multisample GLX_SGI_swap_control", "GLX_ARB_multisample GLX_EXT_swap_control",
                   fakeLookup);
    EXPECT_TRUE(windowSystemExtensionsFound);
    EXPECT_TRUE(GLX_ARB_multisample);
    EXPECT_TRUE(GLX_EXT_swap_control);
    EXPECT_TRUE(GLX_SGI_swap_control); // listed in the GL string only
    EXPECT_FALSE(GLX_MESA_swap_control);
    // Without a window-system string only the GL string counts, and the
    // string's flag, once set, stays set.
    initExtensions("EGL_KHR_surfaceless_context", nullptr, fakeLookup);
    EXPECT_TRUE(windowSystemExtensionsFound);
    EXPECT_FALSE(GLX_ARB_multisample);
    EXPECT_TRUE(EGL_KHR_surfaceless_context);
}

} // namespace
