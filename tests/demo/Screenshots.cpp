// Draws the corridor from one viewpoint in every alpha mode, with and
// without alpha contrast, headless, and writes the frames as TGA files:
// the pictures of the README. Usage: demo_screenshots OUTPUT_FOLDER
//
// With --start it draws instead what a fresh start shows, width by height
// pixels without the overlay (with VIEWS, 1 or 2, after that many presses
// of the views key), into one file: the reference the whole program's
// frames are held against. Usage:
// demo_screenshots --start WIDTH HEIGHT FILE [VIEWS]
//
// With --start-modes it draws the start so in each alpha mode, with and
// without alpha contrast, into six files named as the README's pictures:
// the references of the Windows build's frames. Usage:
// demo_screenshots --start-modes WIDTH HEIGHT OUTPUT_FOLDER
//
// With --compare it draws the README's pictures of the ways of comparing
// the modes, 800 by 600 with the overlay: the six views side by side with
// a loupe in each (six-views.tga) and the loupe over the far fences in the
// single view (loupe.tga). Usage:
// demo_screenshots --compare OUTPUT_FOLDER

#include "tests/demo/DemoRun.h"

#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool save(Image &image, const std::string &file) {
    if (image.saveTGA(file.c_str(), true)) return true;
    fprintf(stderr, "demo_screenshots: cannot write %s\n", file.c_str());
    return false;
}

int drawStart(int width, int height, const char *file, int views) {
    DemoRun run;
    if (!run.start(demoFolder(), true, width, height) || !run.loaded) {
        fprintf(stderr, "demo_screenshots: the demo did not start\n");
        return 1;
    }
    run.demo->views = views;
    Image image;
    run.frame(image);
    return save(image, file) ? 0 : 1;
}

const char *const modeFiles[] = {"alpha-blend", "alpha-to-coverage", "alpha-testing"};

std::string modeFile(const std::string &folder, int mode, bool contrast) {
    return folder + "/" + modeFiles[mode] + (contrast ? "-contrast" : "") + ".tga";
}

// Each mode with contrast off and on, at the start or, for the README, from
// beside the near fence down the corridor to the fences across the passage.
int drawModes(int width, int height, const std::string &folder, bool downTheCorridor) {
    DemoRun run;
    if (!run.start(demoFolder(), true, width, height) || !run.loaded) {
        fprintf(stderr, "demo_screenshots: the demo did not start\n");
        return 1;
    }
    for (int mode = MODE_ALPHA_BLEND; mode <= MODE_ALPHA_TEST; mode++)
        for (bool contrast : {false, true}) {
            run.demo->mode = mode;
            run.demo->alphaContrast = contrast;
            if (downTheCorridor) run.lookAt(vec3{-420, -64, 120}, vec3{528, -64, 0});
            Image image;
            run.frame(image);
            if (!save(image, modeFile(folder, mode, contrast))) return 1;
        }
    return 0;
}

int drawComparisons(const std::string &folder) {
    DemoRun run;
    if (!run.start(demoFolder(), true, 800, 600) || !run.loaded) {
        fprintf(stderr, "demo_screenshots: the demo did not start\n");
        return 1;
    }
    DemoApp &demo = *run.demo;
    // Frames enough for the counter's estimate and measured times in the
    // labels and the legend, each timed as the frame loop times it.
    auto settle = [&](Image &image) {
        uint64_t previous = platform::ticks();
        for (int i = 0; i < 20; i++) {
            uint64_t now = platform::ticks();
            frameTime = float(double(now - previous) / double(platform::tickFrequency()));
            previous = now;
            run.frame(image, 0, true);
        }
    };
    Image image;
    demo.views = VIEWS_SIX;
    demo.loupeVisible = true;
    // The README's view of the modes, the far fences at the focus.
    run.lookAt(vec3{-420, -64, 120}, vec3{528, -64, 0});
    settle(image);
    if (!save(image, folder + "/six-views.tga")) return 1;
    demo.views = VIEWS_SINGLE;
    // The fences across the passage in the middle of the view.
    run.lookAt(vec3{-200, -64, 0}, vec3{528, -64, 0});
    settle(image);
    return save(image, folder + "/loupe.tga") ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
    if ((argc == 5 || argc == 6) && strcmp(argv[1], "--start") == 0)
        return drawStart(atoi(argv[2]), atoi(argv[3]), argv[4], argc == 6 ? atoi(argv[5]) : VIEWS_SINGLE);
    if (argc == 5 && strcmp(argv[1], "--start-modes") == 0) return drawModes(atoi(argv[2]), atoi(argv[3]), argv[4], false);
    if (argc == 3 && strcmp(argv[1], "--compare") == 0) return drawComparisons(argv[2]);
    if (argc != 2) {
        fprintf(stderr,
                "usage: %s OUTPUT_FOLDER\n       %s --start WIDTH HEIGHT FILE [VIEWS]\n       %s --start-modes "
                "WIDTH HEIGHT OUTPUT_FOLDER\n       %s --compare OUTPUT_FOLDER\n",
                argv[0], argv[0], argv[0], argv[0]);
        return 2;
    }
    return drawModes(640, 480, argv[1], true);
}
