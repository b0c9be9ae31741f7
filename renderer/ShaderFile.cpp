#include "renderer/ShaderFile.h"

#include <cstring>

const char *const SHADER_PRELUDE = "#define saturate(x) clamp(x,0.0,1.0)\n#define lerp mix\n";

static const char VERTEX_MARKER[] = "[Vertex shader]";
static const char FRAGMENT_MARKER[] = "[Fragment shader]";

static int countLineFeeds(const char *begin, const char *end) {
    int n = 0;
    for (const char *p = begin; p < end; p++) {
        if (*p == '\n') n++;
    }
    return n;
}

// The section begins right after its marker, so its first line is the rest
// of the marker's line and "#line n" (naming the next line n + 1) keeps
// every following line at its number in the file.
static void buildSource(String &source, const char *extra, int lineFeeds, const char *section) {
    source = "";
    if (extra) source += extra;
    source.appendFormat("#line %d\n", lineFeeds);
    source += section;
}

int splitShaderFile(char *text, const char *extra, String &vertexSource, String &fragmentSource) {
    char *vertex = strstr(text, VERTEX_MARKER);
    char *fragment = strstr(text, FRAGMENT_MARKER);
    int vertexLines = vertex ? countLineFeeds(text, vertex) : 0;
    int fragmentLines = fragment ? countLineFeeds(text, fragment) : 0;
    if (vertex) *vertex = '\0';
    if (fragment) *fragment = '\0';

    int found = 0;
    if (vertex) {
        buildSource(vertexSource, extra, vertexLines, vertex + sizeof(VERTEX_MARKER) - 1);
        found |= SHADER_SECTION_VERTEX;
    }
    if (fragment) {
        buildSource(fragmentSource, extra, fragmentLines, fragment + sizeof(FRAGMENT_MARKER) - 1);
        found |= SHADER_SECTION_FRAGMENT;
    }
    return found;
}
