// Plays one camera path through the corridor in every alpha mode, with and
// without alpha contrast, in one run of the real frame loop, and prints the
// median frame time of each from the "demo.log" that playback writes, with
// the ratios to alpha testing without contrast (the cheapest) and of
// contrast on to off; then the same path with the six views side by side,
// against the single views in the same window.
//
// The path is written by this program: a walk down the corridor from the
// start position past every fence and grate, turning a little as it goes.

#include "demo/DemoApp.h"
#include "framework/DemoFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

const char *const PATH_FILE = "playbench.dem";
const unsigned PATH_FRAMES = 240;
// Every run plays the path once per round, the runs taking turns, so that
// a change in the machine's load falls on all of them alike.
const unsigned ROUNDS = 3;

struct Run {
    int mode;
    bool alphaContrast;
    std::vector<double> times;  // seconds, of every measured frame
    int views;                  // VIEWS_SINGLE, or the layout of the views side by side
};

// The single views, then the six views side by side (every mode with and
// without contrast at a sixth of the frame each), in the same window.
Run runs[] = {
    {MODE_ALPHA_BLEND, false, {}, VIEWS_SINGLE},        {MODE_ALPHA_BLEND, true, {}, VIEWS_SINGLE},
    {MODE_ALPHA_TO_COVERAGE, false, {}, VIEWS_SINGLE},  {MODE_ALPHA_TO_COVERAGE, true, {}, VIEWS_SINGLE},
    {MODE_ALPHA_TEST, false, {}, VIEWS_SINGLE},         {MODE_ALPHA_TEST, true, {}, VIEWS_SINGLE},
    {MODE_ALPHA_TO_COVERAGE, true, {}, VIEWS_SIX},
};
const unsigned RUN_COUNT = sizeof(runs) / sizeof(runs[0]);
const unsigned SINGLE_RUN_COUNT = RUN_COUNT - 1;
const char *const modeNames[] = {"Alpha blend", "Alpha to coverage", "Alpha testing"};

bool writePath(const char *name) {
    FILE *file = fopen(name, "wb");
    if (!file) return false;
    for (unsigned i = 0; i < PATH_FRAMES; i++) {
        float t = float(i) / float(PATH_FRAMES - 1);
        DemoFrame frame{-500.0f + 1500.0f * t, -64.0f + 32.0f * sinf(6.2831853f * t), 96.0f * sinf(9.424778f * t),
                        0.15f * sinf(12.566371f * t), -1.5707964f + 0.5f * sinf(6.2831853f * t), 0.0f};
        unsigned char bytes[DEMO_FRAME_SIZE];
        encodeDemoFrame(frame, bytes);
        fwrite(bytes, 1, sizeof(bytes), file);
    }
    return fclose(file) == 0;
}

// Appends the frame times of a playback log of one pass to times, all but
// the first: that frame began before the playback and the mode switch.
void readPassTimes(const char *logName, std::vector<double> &times) {
    FILE *file = fopen(logName, "rb");
    if (!file) return;
    char line[128];
    bool first = true;
    while (fgets(line, sizeof(line), file)) {
        if (strncmp(line, "[Beginning of demo]", 19) == 0) continue;
        if (!first) times.push_back(atof(line));
        first = false;
    }
    fclose(file);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The demo, steered through the runs from its own frame loop: each turn sets
// the mode, plays the path once with "demoplay" and stops it with
// "demostop"; after the last turn the window closes.
class BenchApp : public DemoApp {
public:
    void controls() override {
        if (!started) {
            started = true;
            startTurn();
        }
        DemoApp::controls();
        // The record just played was the path's last: the pass is complete.
        if (turn < ROUNDS * RUN_COUNT && demoPlaying && demoFramePos == 0) {
            command("demostop");
            readPassTimes("demo.log", runs[turn % RUN_COUNT].times);
            if (++turn < ROUNDS * RUN_COUNT) startTurn();
            else closeWindow();
        }
    }

private:
    void startTurn() {
        mode = runs[turn % RUN_COUNT].mode;
        alphaContrast = runs[turn % RUN_COUNT].alphaContrast;
        views = runs[turn % RUN_COUNT].views;
        String line("demoplay ");
        line.append(PATH_FILE);
        command(line.getString());
    }

    void command(const char *line) {
        consoleLine = line;
        String response;
        processCommand(response);
        consoleLine = "";
    }

    bool started = false;
    unsigned turn = 0;
};

} // namespace

Application *app = new BenchApp();

int main() {
    if (chdir(DEMO_DIR) != 0) {
        fprintf(stderr, "playbench: cannot enter %s\n", DEMO_DIR);
        return 1;
    }
    // Without an X display the frames are drawn through SDL's offscreen
    // driver, which still renders with the GL of the machine.
    if (!getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Keep the user's settings out of it: the run saves its own.
    char configDir[] = "/tmp/playbench-XXXXXX";
    if (!mkdtemp(configDir)) return 1;
    setenv("XDG_CONFIG_HOME", configDir, 1);

    if (!writePath(PATH_FILE)) {
        fprintf(stderr, "playbench: cannot write %s\n", PATH_FILE);
        return 1;
    }
    runApplication();
    String settings(configDir);
    settings.append("/Tovek/settings");
    remove(settings.getString());
    settings = configDir;
    settings.append("/Tovek");
    rmdir(settings.getString());
    rmdir(configDir);

    double medians[RUN_COUNT];
    for (unsigned i = 0; i < RUN_COUNT; i++) {
        if (runs[i].times.size() < ROUNDS * (PATH_FRAMES - 1)) {
            fprintf(stderr, "playbench: the demo ended before every run was played\n");
            return 1;
        }
        medians[i] = median(runs[i].times);
    }
    const double base = medians[SINGLE_RUN_COUNT - 2];  // alpha testing without contrast
    printf("%-18s %-9s %8s %7s %9s %12s\n", "mode", "contrast", "median", "frames", "vs test", "contrast on");
    for (unsigned i = 0; i < SINGLE_RUN_COUNT; i++) {
        const Run &run = runs[i];
        printf("%-18s %-9s %6.2fms %7zu %8.2fx", modeNames[run.mode], run.alphaContrast ? "on" : "off",
               medians[i] * 1000.0, run.times.size(), medians[i] / base);
        if (run.alphaContrast) printf(" %11.2fx", medians[i] / medians[i - 1]);
        printf("\n");
    }
    // Each of the six views is one of the single views at a sixth of the size.
    double mean = 0, slowest = 0;
    for (unsigned i = 0; i < SINGLE_RUN_COUNT; i++) {
        mean += medians[i] / SINGLE_RUN_COUNT;
        if (medians[i] > slowest) slowest = medians[i];
    }
    const double six = medians[RUN_COUNT - 1];
    printf("six views side by side: %.2fms over %zu frames, %.2fx the single views' mean (%.2fms), %.2fx the "
           "slowest (%.2fms)\n",
           six * 1000.0, runs[RUN_COUNT - 1].times.size(), six / mean, mean * 1000.0, six / slowest,
           slowest * 1000.0);
    return 0;
}
