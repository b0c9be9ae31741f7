#pragma once

// One entry of the renderer's shader table; its index is the shader id.
struct Shader {
    unsigned program;         // program object; 0 marks a free slot
    unsigned vertexShader;
    unsigned fragmentShader;
};
