// Draws the corridor from one viewpoint in every alpha mode, with and
// without alpha contrast, headless, and writes the frames as TGA files:
// the pictures of the README. Usage: demo_screenshots OUTPUT_FOLDER
//
// With --start it draws instead what a fresh start shows, width by height
// pixels without the overlay, into one file: the reference the whole
// program's first frame is held against. Usage:
// demo_screenshots --start WIDTH HEIGHT FILE

#include "tests/demo/DemoRun.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int drawStart(int width, int height, const char *file) {
    DemoRun run;
    if (!run.start(demoFolder(), true, width, height) || !run.loaded) {
        fprintf(stderr, "demo_screenshots: the demo did not start\n");
        return 1;
    }
    Image image;
    run.frame(image);
    if (!image.saveTGA(file, true)) {
        fprintf(stderr, "demo_screenshots: cannot write %s\n", file);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc == 5 && strcmp(argv[1], "--start") == 0) return drawStart(atoi(argv[2]), atoi(argv[3]), argv[4]);
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUTPUT_FOLDER\n       %s --start WIDTH HEIGHT FILE\n", argv[0], argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    DemoRun run;
    if (!run.start(demoFolder(), true, 640, 480) || !run.loaded) {
        fprintf(stderr, "demo_screenshots: the demo did not start\n");
        return 1;
    }
    static const char *const modeFiles[] = {"alpha-blend", "alpha-to-coverage", "alpha-testing"};
    for (int mode = MODE_ALPHA_BLEND; mode <= MODE_ALPHA_TEST; mode++)
        for (bool contrast : {false, true}) {
            run.demo->mode = mode;
            run.demo->alphaContrast = contrast;
            // From beside the near fence, down the corridor to the fences across the passage.
            run.lookAt(vec3{-420, -64, 120}, vec3{528, -64, 0});
            Image image;
            run.frame(image);
            std::string name = folder + "/" + modeFiles[mode] + (contrast ? "-contrast" : "") + ".tga";
            if (!image.saveTGA(name.c_str(), true)) {
                fprintf(stderr, "demo_screenshots: cannot write %s\n", name.c_str());
                return 1;
            }
        }
    return 0;
}
