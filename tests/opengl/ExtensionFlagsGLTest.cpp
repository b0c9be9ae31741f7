/*
 * Checks the loader's extension flags and function pointers against a real GL context. The first
 * test splits the context's own extension strings into sets of whole names and compares each
 * listed flag with them. The second calls a few loaded functions and reads the state back from GL.
 */
#include "platform/Platform.h"
#include "tests/support/GLTestContext.h"

#include <set>
#include <sstream>
#include <string>

namespace {

std::set<std::string> names(const char *extensions)
{
    std::set<std::string> result;
    std::istringstream in(extensions ? extensions : "");
    for (std::string name; in >> name;)
        result.insert(name);
    return result;
}

struct Flag {
    const char *name;
    const bool *value;
};

using ExtensionFlags = GLTest;

TEST_F(ExtensionFlags, MatchTheContextsOwnExtensionStrings)
{
    const std::set<std::string> gl = names(reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS)));
    const std::set<std::string> windowSystem = names(platform::getWindowSystemExtensions(context.window()));
    // With a nearly empty string the comparisons below would prove little, so the test first
    // demands more than 50 names.
    ASSERT_GT(gl.size(), 50u);

// Builds each entry from the flag's name as text and its address, so a flag added to the lists is
// tested without a change here.
#define FLAG_ENTRY(name) {#name, &name},
    const Flag glFlags[] = {GL_EXTENSION_FLAGS(FLAG_ENTRY)};
    const Flag windowSystemFlags[] = {WINDOW_SYSTEM_EXTENSION_FLAGS(FLAG_ENTRY)};
#undef FLAG_ENTRY

    for (const Flag &flag : glFlags) {
        bool listed = gl.count(flag.name) != 0;
        // This flag is also set by the SGIS spelling, so either name counts as listed.
        if (std::string(flag.name) == "GL_EXT_texture_edge_clamp")
            listed = listed || gl.count("GL_SGIS_texture_edge_clamp") != 0;
        EXPECT_EQ(*flag.value, listed) << flag.name;
    }
    // The sum is non-zero when either string lists the name.
    for (const Flag &flag : windowSystemFlags)
        EXPECT_EQ(*flag.value, windowSystem.count(flag.name) + gl.count(flag.name) != 0) << flag.name;
    EXPECT_EQ(windowSystemExtensionsFound, !windowSystem.empty());
}

TEST_F(ExtensionFlags, EntryPointsOfFoundExtensionsWork)
{
    ASSERT_TRUE(GL_ARB_vertex_buffer_object);
    GLuint buffer = 0;
    glGenBuffersARB(1, &buffer);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
    const float data[4] = {1, 2, 3, 4};
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, sizeof data, data, GL_STATIC_DRAW_ARB);
    GLint size = 0;
    glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &size);
    EXPECT_EQ(size, GLint(sizeof data));
    glDeleteBuffersARB(1, &buffer);

    ASSERT_TRUE(GL_ARB_multitexture);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &unit);
    EXPECT_EQ(unit, GL_TEXTURE1_ARB);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
