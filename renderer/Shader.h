#pragma once

class UniformCache;

// One entry of the renderer's shader table; its index is the shader id.
struct Shader {
    unsigned program;         // program object; 0 marks a free slot
    unsigned vertexShader;
    unsigned fragmentShader;
    UniformCache *uniforms;   // owned, made at the first uniform set; goes with the program
};
