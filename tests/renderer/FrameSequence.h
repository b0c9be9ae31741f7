#pragma once

#include "renderer/Renderer.h"

// The demo's pattern of selections in one frame: the write mask forced on
// for the clear, three corridor batches (floor texture on unit 0, lightmap on
// unit 1), ten see-through quads through a shader with two named textures
// and a constant, and the overlay (font texture, blending, no depth test,
// color writes only).
struct FrameScene {
    int floors[3];
    int lightmap;
    int grates[4];
    int mipLevels; // the "Derv" texture
    int shader;
    int font;
};

// Makes the scene's textures and shader; false when the shader fails. The
// shader file is written into folder for the load and removed again.
bool makeFrameScene(Renderer &renderer, const char *folder, FrameScene &scene);
// One frame's selections and applies; draw adds a quad after each apply.
void runFrame(Renderer &renderer, const FrameScene &scene, bool draw);
