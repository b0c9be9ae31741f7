#include "renderer/Renderer.h"

#include "foundation/String.h"
#include "foundation/ErrorLog.h"
#include "foundation/FileData.h"
#include "renderer/ShaderFile.h"

#include <cstdlib>

// Reads a whole file into a NUL-terminated malloc'd buffer; null when it
// cannot be opened or read.
static char *readTextFile(const char *fileName) {
    FileData file;
    return readFile(fileName, file) ? reinterpret_cast<char *>(file.data) : nullptr;
}

int Renderer::loadShader(const char *fileName, const char *extra) {
    char *text = readTextFile(fileName);
    if (!text) {
        addFileError("Couldn't load \"", fileName, "\"");
        return -1;
    }

    String vertexSource, fragmentSource;
    int found = splitShaderFile(text, extra, vertexSource, fragmentSource);
    free(text);
    if (!(found & SHADER_SECTION_VERTEX)) {
        addFileError("No [Vertex shader] section in \"", fileName, "\"");
        return -1;
    }
    if (!(found & SHADER_SECTION_FRAGMENT)) {
        addFileError("No [Fragment shader] section in \"", fileName, "\"");
        return -1;
    }

    Shader record = {};
    if (!createShaderProgram(record, vertexSource.getString(), fragmentSource.getString())) {
        // The compiler's lines name no file, only its lines.
        addFileError("The shaders of \"", fileName, "\" did not compile or link");
        return -1;
    }
    return storeShader(record);
}

int Renderer::storeShader(const Shader &record) {
    unsigned id = 0;
    while (id < shaders.getCount() && shaders[id].program != 0) id++;
    if (id < shaders.getCount()) {
        shaders[id] = record;
    } else {
        shaders.add(record);
    }
    return int(id);
}

void Renderer::removeShader(int shader) {
    if (shader < 0 || unsigned(shader) >= shaders.getCount()) return;
    Shader &record = shaders[shader];
    if (record.program == 0) return;
    // As with textures: a shader stored later in this slot must be made current anew.
    if (currentShader == shader) commitShader(-1);
    releaseShaderProgram(record);
    record.program = 0;
}
