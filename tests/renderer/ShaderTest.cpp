/*
 * Loads shader files through the renderer and checks the errors it logs, the uniforms it sets and
 * the reuse of program ids. Files are written to the test's scratch folder, loaded to get an id,
 * then selected and applied, which is what puts the program in use. Uniform setters act on that
 * program, so they come after the apply. Results are read back from GL itself.
 */
#include "tests/renderer/RendererTest.h"

#include "opengl/GLExtensions.h"

namespace {

using ShaderTest = RendererTest;

// Each uniform contributes to gl_FragColor; a linker may drop unused ones, and they would then
// have no location to read back.
const char *const passThrough =
    "[Vertex shader]\n"
    "void main() { gl_Position = gl_Vertex; }\n"
    "[Fragment shader]\n"
    "uniform vec4 colour;\n"
    "uniform vec2 offset;\n"
    "uniform mat4 transform;\n"
    "uniform mat3 turn;\n"
    "uniform vec3 points[2];\n"
    "uniform vec4 weights[2];\n"
    "uniform vec3 tint;\n"
    "uniform float scale;\n"
    "void main() {\n"
    "    vec3 sum = turn * (points[0] + points[1]) * tint * scale;\n"
    "    gl_FragColor = transform * colour + vec4(offset, 0.0, 0.0) + weights[1] + vec4(sum, 0.0);\n"
    "}\n";

// One broken file with the two pieces of log text that its failed load must produce.
struct CompileErrorCase {
    const char *name;
    const char *file;
    const char *extra;
    const char *header;   // the line the renderer puts before the compiler's
    const char *location; // Mesa's "source:line(column)" of the error
};

// Positions in compiler messages must count lines of the whole file, not of the section handed to
// the compiler.
TEST_F(ShaderTest, CompileErrorsPointIntoTheFile) {
    const char *fragmentError =
        "[Vertex shader]\n"
        "void main() { gl_Position = gl_Vertex; }\n"
        "[Fragment shader]\n"
        "void main() {\n"
        "    gl_FragColor = undefinedColour;\n"
        "}\n";
    const char *vertexError =
        "// comment\n"
        "[Vertex shader]\n"
        "void main() {\n"
        "    gl_Position = undefinedPosition;\n"
        "}\n"
        "[Fragment shader]\n"
        "void main() { gl_FragColor = vec4(1.0); }\n";
    const CompileErrorCase cases[] = {
        {"fragment stage, fifth line", fragmentError, nullptr, "Fragment shader error:", "0:5("},
        {"fifth line with extra text before", fragmentError, "#define A 1\n#define B 2\n", "Fragment shader error:",
         "0:5("},
        {"vertex stage, fourth line", vertexError, nullptr, "Vertex shader error:", "0:4("},
    };
    for (const CompileErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps a line logged by the previous case from satisfying this one.
        clearErrors();
        String path = writeFile("error.shd", c.file);
        EXPECT_EQ(-1, renderer->loadShader(path.getString(), c.extra));
        EXPECT_TRUE(errorLogContains(c.header)) << joinErrors();
        EXPECT_TRUE(errorLogContains(c.location)) << joinErrors();
        String named("The shaders of \"");
        named += path;
        named += "\" did not compile or link";
        EXPECT_TRUE(errorLogContains(named.getString())) << joinErrors();
    }
}

// Each failure gives -1 and exactly one log line holding the path, whether the file can't be read
// or lacks a section.
TEST_F(ShaderTest, FilesThatCannotBeLoadedAreNamedInTheLog) {
    String noFragment = writeFile("vertex-only.shd", "[Vertex shader]\nvoid main() { gl_Position = gl_Vertex; }\n");
    String noVertex = writeFile("fragment-only.shd", "[Fragment shader]\nvoid main() { gl_FragColor = vec4(1.0); }\n");
    struct {
        String path;
        const char *before;
    } cases[] = {
        {String("no/such/file.shd"), "Couldn't load \""},
        {scratch, "Couldn't load \""}, // a folder: no file to read
        {noFragment, "No [Fragment shader] section in \""},
        {noVertex, "No [Vertex shader] section in \""},
    };
    for (const auto &c : cases) {
        clearErrors();
        EXPECT_EQ(-1, renderer->loadShader(c.path.getString()));
        String line(c.before);
        line += c.path;
        line += "\"";
        ASSERT_EQ(1u, errorLog.getCount()) << joinErrors();
        EXPECT_STREQ(line.getString(), errorLog.getLine(0));
    }
}

// Sets values of each uniform kind and reads selected components back, chosen so that a wrong
// order or offset gives a different number.
TEST_F(ShaderTest, UniformsReachTheProgramInUse) {
    int id = renderer->loadShader(writeFile("pass.shd", passThrough).getString());
    ASSERT_EQ(0, id) << joinErrors();

    // Nothing in use yet: the setters do nothing.
    renderer->setUniform2f("offset", vec2{5, 6});
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    renderer->setShader(id);
    // Selecting alone doesn't put the program in use; the setters need this apply first.
    renderer->apply();
    renderer->setUniform4f("colour", vec4{1, 2, 3, 4});
    renderer->setUniform2f("offset", vec2{5, 6});
    // The shader has no such uniform, and setting it must pass without a GL error.
    renderer->setUniform1f("absent", 1.0f);
    mat4 m(1, 0, 0, 7, 0, 1, 0, 8, 0, 0, 1, 9, 0, 0, 0, 1); // translation (7, 8, 9), row by row
    renderer->setUniformMatrix4("transform", m);
    // Given row by row and deliberately not symmetric, so a missing transpose shows.
    const float turn[9] = {0, 1, 0, 2, 0, 0, 0, 0, 1};
    renderer->setUniformMatrix3("turn", turn);
    const vec3 points[2] = {{1, 2, 3}, {4, 5, 6}};
    renderer->setUniformArray3f("points", points, 2);
    const vec4 weights[2] = {{1, 1, 1, 1}, {0.5f, 0.25f, 0.125f, 2}};
    renderer->setUniformArray4f("weights", weights, 2);
    renderer->setUniform3f("tint", vec3{0.5f, 1, 1});
    renderer->setUniform1f("scale", 3.0f);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    GLhandleARB program = renderer->getShader(id).program;
    GLfloat values[16];
    glGetUniformfvARB(program, glGetUniformLocationARB(program, "colour"), values);
    EXPECT_EQ(3.0f, values[2]);
    glGetUniformfvARB(program, glGetUniformLocationARB(program, "offset"), values);
    EXPECT_EQ(6.0f, values[1]);
    glGetUniformfvARB(program, glGetUniformLocationARB(program, "transform"), values);
    // Row 0, column 3 lands at index 3 * 4 + 0 = 12. Without the transpose the 7 would be at index
    // 3, checked next.
    EXPECT_EQ(7.0f, values[12]) << "GL keeps matrices column by column";
    EXPECT_EQ(0.0f, values[3]);
    glGetUniformfvARB(program, glGetUniformLocationARB(program, "turn"), values);
    // Index 1 is column 0, row 1. Sent without a transpose, this would read 1 and index 3 would
    // read 2.
    EXPECT_EQ(2.0f, values[1]) << "row 1, column 0";
    EXPECT_EQ(1.0f, values[3]) << "row 0, column 1";
    // The second element is asked for by name, which shows that the whole array was sent and not
    // just its start.
    glGetUniformfvARB(program, glGetUniformLocationARB(program, "points[1]"), values);
    EXPECT_EQ(5.0f, values[1]);
    glGetUniformfvARB(program, glGetUniformLocationARB(program, "weights[1]"), values);
    EXPECT_EQ(2.0f, values[3]);
    glGetUniformfvARB(program, glGetUniformLocationARB(program, "tint"), values);
    EXPECT_EQ(0.5f, values[0]);
    glGetUniformfvARB(program, glGetUniformLocationARB(program, "scale"), values);
    EXPECT_EQ(3.0f, values[0]);
}

// Removes a program while it is in use, then loads another into the freed id.
TEST_F(ShaderTest, RemovedIdIsReusedAndNoLongerInUse) {
    String path = writeFile("pass.shd", passThrough);
    ASSERT_EQ(0, renderer->loadShader(path.getString()));
    ASSERT_EQ(1, renderer->loadShader(path.getString()));
    renderer->setShader(0);
    renderer->apply();

    // Kept because the id can't be used to find the program once it is removed.
    GLhandleARB removed = renderer->getShader(0).program;
    // GL only marks a program for deletion while it is current, so removal has to take it out of
    // use for it to disappear.
    renderer->removeShader(0);
    GLint inUse = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &inUse);
    EXPECT_EQ(0, inUse);
    GLint linked = 0;
    // Made for the error it raises: GL answers GL_INVALID_VALUE for a name it no longer knows.
    glGetObjectParameterivARB(removed, GL_OBJECT_LINK_STATUS_ARB, &linked);
    EXPECT_EQ(GLenum(GL_INVALID_VALUE), glGetError()) << "the program still exists";

    // Id 1 is still taken, so getting 0 shows that the freed slot is filled first.
    ASSERT_EQ(0, renderer->loadShader(path.getString()));
    renderer->setShader(0);
    renderer->apply();
    glGetIntegerv(GL_CURRENT_PROGRAM, &inUse);
    // The id equals the one in use before the removal; a cache comparing ids alone would skip the
    // switch and leave program 0.
    EXPECT_EQ(GLint(renderer->getShader(0).program), inUse);
}

} // namespace
