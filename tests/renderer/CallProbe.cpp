// Runs the renderer through short scenes, each between two debug markers
// ("begin:name", "end:name"), for a GL call tracer to count what the
// renderer sends in each. Exits non-zero when it cannot set up.
#include "platform/Platform.h"
#include "renderer/GLRenderer.h"
#include "tests/renderer/FrameSequence.h"
#include "tests/support/GLTestContext.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Stays null until main has opened a context, so no scene can be marked before that.
static PFNGLDEBUGMESSAGEINSERTPROC insertMarker;

static void mark(const char *prefix, const char *name) {
    char text[128];
    snprintf(text, sizeof text, "%s:%s", prefix, name);
    // The length of -1 tells GL that the text ends at its null.
    insertMarker(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 0, GL_DEBUG_SEVERITY_NOTIFICATION, -1, text);
}

// Runs body between the markers of a scene.
template <typename Body>
static void scene(const char *name, Body body) {
    mark("begin", name);
    body();
    mark("end", name);
}

int main(int argc, char **argv) {
    int frames = argc > 1 ? atoi(argv[1]) : 3;
    GLTestContext context;
    if (!context.open()) {
        fprintf(stderr, "no GL context: %s\n", context.error());
        return 1;
    }
    insertMarker = reinterpret_cast<PFNGLDEBUGMESSAGEINSERTPROC>(platform::getProcAddress("glDebugMessageInsert"));
    if (!insertMarker) {
        fprintf(stderr, "no glDebugMessageInsert\n");
        return 1;
    }

    GLRenderer *renderer = new GLRenderer();
    renderer->setFrameBuffer(0, 64, 64);
    FrameScene frame;
    const char *folder = getenv("TMPDIR");
    if (!makeFrameScene(*renderer, folder ? folder : "/tmp", frame)) {
        fprintf(stderr, "scene setup failed\n");
        return 1;
    }
    // Two different textures, so that putting one in place of the other is a real change of
    // binding.
    int a = frame.floors[0], b = frame.floors[1];

    // The same selection twice: the second apply sends only what it must.
    auto selectFixed = [&] {
        renderer->setTexture(0, a);
        renderer->setTexture(1, b);
        renderer->setBlending(BLEND_ONE, BLEND_ONE);
        renderer->setDepthFunc(-1);
        renderer->setMask(MASK_COLOR);
    };
    // The first selection is applied outside any scene, so its calls are not counted; the scene
    // then holds just the repeat.
    selectFixed();
    renderer->apply();
    scene("second-apply-fixed", [&] { selectFixed(); renderer->apply(); });

    auto selectNamed = [&] {
        renderer->setShader(frame.shader);
        renderer->setTexture("Derv", a);
        renderer->setTexture("Base", b);
    };
    selectNamed();
    renderer->apply();
    scene("second-apply-named", [&] { selectNamed(); renderer->apply(); });
    // Follows the apply that selected frame.shader, the one that declares texSize. The values go
    // (1, 2), (1, 2), (1, 3), so the second is a repeat and the third differs in one component.
    scene("uniform-first", [&] { renderer->setUniform2f("texSize", vec2{1.0f, 2.0f}); });
    scene("uniform-same", [&] { renderer->setUniform2f("texSize", vec2{1.0f, 2.0f}); });
    scene("uniform-changed", [&] { renderer->setUniform2f("texSize", vec2{1.0f, 3.0f}); });

    renderer->apply(); // back to the defaults
    // From here to "mask-depth-red" each scene starts from the state the one before left. Moving
    // or adding one changes the calls its successors send, and so the lists the tests expect.
    scene("blend-on", [&] { renderer->commitBlending(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, BLENDMODE_ADD); });
    scene("blend-same", [&] { renderer->commitBlending(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, BLENDMODE_ADD); });
    scene("blend-off", [&] { renderer->commitBlending(-1, -1, BLENDMODE_ADD); });
    scene("blend-on-again",
          [&] { renderer->commitBlending(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, BLENDMODE_ADD); });
    scene("depth-off", [&] { renderer->commitDepthFunc(-1); });
    scene("depth-on", [&] { renderer->commitDepthFunc(DEPTH_LEQUAL); });
    scene("mask-color", [&] { renderer->commitMask(MASK_COLOR); });
    scene("mask-all", [&] { renderer->commitMask(MASK_ALL); });
    scene("mask-depth-red", [&] { renderer->commitMask(MASK_DEPTH | MASK_RED); });
    renderer->commitMask(MASK_ALL);

    renderer->commitTextureUnit(0);
    // Committed outside the scene so that the next one swaps a for b on a unit where 2D texturing
    // is already on.
    renderer->commitTexture(a);
    scene("texture-2d-to-2d", [&] { renderer->commitTexture(b); });
    scene("texture-none", [&] { renderer->commitTexture(-1); });
    renderer->apply();

    // Unit 0 then unit 1 change: unit 1 is left active.
    renderer->setTexture(0, a);
    renderer->setTexture(1, b);
    renderer->apply();
    // Unit 1 keeps b and only unit 0 goes from a to b, so the renderer has to switch from unit 1
    // to unit 0 for a single bind.
    scene("change-unit-0", [&] {
        renderer->setTexture(0, b);
        renderer->setTexture(1, b);
        renderer->apply();
    });
    // Changes unit 0 back to a, this time with unit 0 already active from the scene before.
    scene("change-unit-0-again", [&] {
        renderer->setTexture(0, a);
        renderer->setTexture(1, b);
        renderer->apply();
    });
    renderer->apply();

    // Unit 0 was left by apply in GL_COMBINE_ARB with ops (none, none).
    renderer->commitTextureUnit(0);
    scene("env-modulate", [&] { renderer->commitTextureEnv(TEXENV_MODULATE, TEXENV_MODULATE); });
    scene("env-dot3", [&] { renderer->commitTextureEnv(TEXENV_DOT3, TEXENV_MODULATE); });
    renderer->apply();

    // Every frame has the same name, so a reader of the trace tells them apart by order. With draw
    // false no quad's vertices are sent, which leaves the renderer's own calls.
    for (int i = 0; i < frames; i++) scene("frame", [&] { runFrame(*renderer, frame, false); });

    // Comes before the delete and while the context object still exists, since GL objects can only
    // be deleted with a context.
    renderer->releaseResources();
    delete renderer;
    return 0;
}
