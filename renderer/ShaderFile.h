#pragma once

#include "foundation/String.h"

// Text put before every stage's source.
extern const char *const SHADER_PRELUDE;

// Sections found by splitShaderFile.
constexpr int SHADER_SECTION_VERTEX = 1;
constexpr int SHADER_SECTION_FRAGMENT = 2;

// Splits a shader file's NUL-terminated text at its "[Vertex shader]" and
// "[Fragment shader]" markers (the first occurrence of each; the text is cut
// there) and builds each stage's source: extra (may be null), a #line
// directive that keeps the file's own line numbers, then the section's text.
// Gives the SHADER_SECTION_ bits of the sections found; a missing section
// leaves its source untouched.
int splitShaderFile(char *text, const char *extra, String &vertexSource, String &fragmentSource);
