/*
 * Runs the shader-file splitter over a table of small files and compares the sections it reports
 * and the texts it produces. No GL context is needed, as only strings are involved.
 */
#include "renderer/ShaderFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// An expected text of "untouched" means the splitter must not write to that output.
struct SplitCase {
    const char *name;
    const char *file;
    const char *extra;
    int found;
    const char *vertex;
    const char *fragment;
};

const SplitCase splitCases[] = {
    {"marker on the first line", "[Vertex shader]\nv1\nv2\n[Fragment shader]\nf1\n", nullptr,
     SHADER_SECTION_VERTEX | SHADER_SECTION_FRAGMENT, "#line 0\n\nv1\nv2\n", "#line 3\n\nf1\n"},
    {"comment lines before the first marker", "// a\n// b\n// c\n[Vertex shader]\nv\n[Fragment shader]\nf", nullptr,
     SHADER_SECTION_VERTEX | SHADER_SECTION_FRAGMENT, "#line 3\n\nv\n", "#line 5\n\nf"},
    {"fragment section first", "[Fragment shader]\nf\n[Vertex shader]\nv\n", nullptr,
     SHADER_SECTION_VERTEX | SHADER_SECTION_FRAGMENT, "#line 2\n\nv\n", "#line 0\n\nf\n"},
    {"extra text before the line directive", "[Vertex shader]\nv\n[Fragment shader]\nf\n", "#define A 1\n",
     SHADER_SECTION_VERTEX | SHADER_SECTION_FRAGMENT, "#define A 1\n#line 0\n\nv\n", "#define A 1\n#line 2\n\nf\n"},
    {"a second marker stays in the text", "[Vertex shader] x\nv\n[Vertex shader]\n[Fragment shader]\nf\n", nullptr,
     SHADER_SECTION_VERTEX | SHADER_SECTION_FRAGMENT, "#line 0\n x\nv\n[Vertex shader]\n", "#line 3\n\nf\n"},
    {"no fragment section", "[Vertex shader]\nv\n", nullptr, SHADER_SECTION_VERTEX, "#line 0\n\nv\n", "untouched"},
    {"no section at all", "void main() {}\n", nullptr, 0, "untouched", "untouched"},
    {"empty file", "", nullptr, 0, "untouched", "untouched"},
};

TEST(ShaderFile, SplitsSectionsAndKeepsFileLineNumbers) {
    for (const SplitCase &c : splitCases) {
        // A writable copy, because string literals must not be modified.
        char *text = strdup(c.file);
        String vertex("untouched"), fragment("untouched");
        EXPECT_EQ(c.found, splitShaderFile(text, c.extra, vertex, fragment)) << c.name;
        EXPECT_STREQ(c.vertex, vertex.getString()) << c.name;
        EXPECT_STREQ(c.fragment, fragment.getString()) << c.name;
        free(text);
    }
}

} // namespace
