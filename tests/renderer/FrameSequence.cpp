/*
 * Builds a small set of textures and one shader, then plays a fixed frame with them: three floor
 * batches, ten grates through the shader and one blended pass with the font. makeFrameScene must
 * succeed first; runFrame can then be repeated with the same scene and makes the same renderer
 * calls each time. Quads are optional and go straight to GL, past the renderer.
 */
#include "tests/renderer/FrameSequence.h"

#include "foundation/String.h"
#include "opengl/GLExtensions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

static int makeTexture(Renderer &renderer, int size, FORMAT format, unsigned char fill) {
    Image *image = new Image();
    // A throwaway image without pixels, used only to learn how many bytes all mip levels of this
    // size and format take together.
    Image probe;
    probe.loadFromMemory(nullptr, size, size, format, false, true);
    unsigned bytes = probe.getMipMappedSize(0, probe.getMipMapCount());
    unsigned char *pixels = static_cast<unsigned char *>(malloc(bytes));
    memset(pixels, fill, bytes);
    image->loadFromMemory(pixels, size, size, format, true, true);
    return renderer.addTexture(image, 0);
}

// The position is passed on untransformed, so drawQuad's corners are clip coordinates. runFrame
// sets texSize to 64, which makes the factor texSize / 64.0 equal to 1.
static const char *const alphaShader =
    "[Vertex shader]\n"
    "void main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = gl_Vertex; }\n"
    "[Fragment shader]\n"
    "uniform sampler2D Base;\n"
    "uniform sampler2D Derv;\n"
    "uniform vec2 texSize;\n"
    "void main() {\n"
    "    vec4 base = texture2D(Base, gl_TexCoord[0].xy);\n"
    "    float level = texture2D(Derv, gl_TexCoord[0].xy * texSize / 64.0).x;\n"
    "    gl_FragColor = vec4(base.rgb, base.a * (1.0 + level));\n"
    "}\n";

bool makeFrameScene(Renderer &renderer, const char *folder, FrameScene &scene) {
    for (int i = 0; i < 3; i++) scene.floors[i] = makeTexture(renderer, 64, FORMAT_RGB8, (unsigned char)(60 + i));
    scene.lightmap = makeTexture(renderer, 128, FORMAT_RGB8, 200);
    for (int i = 0; i < 4; i++) scene.grates[i] = makeTexture(renderer, 64, FORMAT_RGBA8, (unsigned char)(100 + i));
    scene.mipLevels = makeTexture(renderer, 64, FORMAT_I8, 128);
    scene.font = makeTexture(renderer, 256, FORMAT_IA8, 255);

    // Named by process: tests may run several probes at once.
    String path(folder);
    path.appendFormat("/frame-%d.shd", int(getpid()));
    FILE *file = fopen(path.getString(), "wb");
    if (!file) return false;
    fputs(alphaShader, file);
    fclose(file);
    scene.shader = renderer.loadShader(path.getString());
    // The file is needed only while loadShader reads it, so it goes whether or not the load
    // succeeded.
    remove(path.getString());
    return scene.shader >= 0;
}

static void drawQuad(bool draw) {
    if (!draw) return;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-0.5f, -0.5f);
    glTexCoord2f(1, 0);
    glVertex2f(0.5f, -0.5f);
    glTexCoord2f(1, 1);
    glVertex2f(0.5f, 0.5f);
    glTexCoord2f(0, 1);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
}

void runFrame(Renderer &renderer, const FrameScene &scene, bool draw) {
    // The last pass of a frame leaves depth writes off, and glClear obeys the write masks.
    renderer.commitMask(MASK_ALL); // before the clear
    for (int batch = 0; batch < 3; batch++) {
        // Only the floor changes between batches; the lightmap on unit 1 is selected again with
        // the same value.
        renderer.setTexture(0, scene.floors[batch]);
        renderer.setTexture(1, scene.lightmap);
        renderer.apply();
        drawQuad(draw);
    }
    for (int quad = 0; quad < 10; quad++) {
        renderer.setShader(scene.shader);
        renderer.setTexture("Derv", scene.mipLevels);
        // Ten quads take grates 0 1 2 3 0 1 2 3 0 1, so neighbours always differ and each needs a
        // new Base, while Derv stays the same.
        renderer.setTexture("Base", scene.grates[quad % 4]);
        renderer.apply();
        // Set after apply, once the shader is in use. The value never changes, so later quads
        // repeat it.
        renderer.setUniform2f("texSize", vec2{64.0f, 64.0f});
        drawQuad(draw);
    }
    renderer.setTexture(0, scene.font);
    renderer.setBlending(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA);
    renderer.setDepthFunc(-1);
    renderer.setMask(MASK_COLOR);
    renderer.apply();
    drawQuad(draw);
}
