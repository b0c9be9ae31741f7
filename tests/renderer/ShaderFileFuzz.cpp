// Shader-file splitting on arbitrary bytes, with and without extra text.
#include "renderer/ShaderFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    for (const char *extra : {static_cast<const char *>(nullptr), "#define A 1\n"}) {
        // Read whole and NUL-terminated, as the loader does.
        char *text = static_cast<char *>(malloc(size + 1));
        memcpy(text, data, size);
        text[size] = '\0';
        String vertex, fragment;
        splitShaderFile(text, extra, vertex, fragment);
        free(text);
    }
    return 0;
}
