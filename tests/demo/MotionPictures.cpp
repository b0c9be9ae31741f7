// Draws the README's view of the corridor twice in every alpha mode, with
// and without alpha contrast, the second time with the camera stepped
// sideways so that the far fences move by a third of a pixel, and writes
// how much each pixel changed (four times amplified, as grey) as TGA files:
// what shimmers when the viewer moves. Prints, per mode and contrast, the
// share of the far fences' pixels that change by more than a tenth.
// Usage: demo_motion OUTPUT_FOLDER

#include "tests/demo/DemoRun.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const vec3 FROM = {-420, -64, 120}, TO = {528, -64, 0};
const float GAIN = 4;
// The far fences in the frame, as the README's insets show them.
const int FENCES_LEFT = 266, FENCES_TOP = 170, FENCES_WIDTH = 106, FENCES_HEIGHT = 80;

// The frame drawn from FROM moved by step, looking the same way.
void drawFrom(DemoRun &run, const vec3 &step, Image &image) {
    run.lookAt(FROM + step, TO + step);
    run.frame(image);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    DemoRun run;
    if (!run.start(demoFolder(), true, 640, 480) || !run.loaded) {
        fprintf(stderr, "demo_motion: the demo did not start\n");
        return 1;
    }
    // Sideways, square to the view; a third of a pixel at the far fences'
    // distance for the demo's field of view of 1.5 radians across 640 pixels.
    const vec3 view = TO - FROM;
    const float distance = sqrtf(dot(view, view));
    const float pixelsPerUnit = 320.0f / tanf(0.75f) / distance;
    const vec3 step = (1.0f / 3.0f / pixelsPerUnit / distance) * vec3{-view.z, 0, view.x};

    static const char *const modeFiles[] = {"alpha-blend", "alpha-to-coverage", "alpha-testing"};
    for (int mode = MODE_ALPHA_BLEND; mode <= MODE_ALPHA_TEST; mode++)
        for (bool contrast : {false, true}) {
            run.demo->mode = mode;
            run.demo->alphaContrast = contrast;
            Image before, after;
            drawFrom(run, vec3{0, 0, 0}, before);
            drawFrom(run, step, after);
            const int width = before.getWidth(), height = before.getHeight();
            const size_t pixels = size_t(width) * size_t(height);
            unsigned char *grey = static_cast<unsigned char *>(malloc(pixels));
            const unsigned char *a = before.getPixels(), *b = after.getPixels();
            int changed = 0;
            for (size_t i = 0; i < pixels; i++) {
                const int change = abs(a[3 * i] - b[3 * i]) + abs(a[3 * i + 1] - b[3 * i + 1]) +
                                   abs(a[3 * i + 2] - b[3 * i + 2]);
                grey[i] = (unsigned char)fminf(255.0f, GAIN * float(change) / 3.0f);
                const int x = int(i % size_t(width)), y = int(i / size_t(width));
                const bool fences = x >= FENCES_LEFT && x < FENCES_LEFT + FENCES_WIDTH && y >= FENCES_TOP &&
                                    y < FENCES_TOP + FENCES_HEIGHT;
                changed += fences && float(change) > 0.1f * 3.0f * 255.0f;
            }
            printf("%-18s contrast %-3s: %4.1f %% of the far fences' pixels change by more than 10 %%\n",
                   modeFiles[mode], contrast ? "on" : "off",
                   100.0 * changed / double(FENCES_WIDTH * FENCES_HEIGHT));
            Image difference;
            difference.loadFromMemory(grey, width, height, FORMAT_I8, true, false);
            const std::string name = folder + "/" + modeFiles[mode] + (contrast ? "-contrast" : "") + "-motion.tga";
            if (!difference.saveTGA(name.c_str(), true)) {
                fprintf(stderr, "demo_motion: cannot write %s\n", name.c_str());
                return 1;
            }
        }
    return 0;
}
