// Plays one camera path through the corridor in every alpha mode, with and
// without alpha contrast, in one run of the real frame loop, and prints the
// median frame time of each from the "demo.log" that playback writes, with
// the ratios between them.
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
// The first pass warms caches and includes the frame the playback starts
// in; only the second is measured.
const unsigned PASSES = 2;

struct Run {
    int mode;
    bool alphaContrast;
    double median;   // seconds
    unsigned frames;
};

Run runs[] = {
    {MODE_ALPHA_BLEND, false, 0, 0},        {MODE_ALPHA_BLEND, true, 0, 0},
    {MODE_ALPHA_TO_COVERAGE, false, 0, 0},  {MODE_ALPHA_TO_COVERAGE, true, 0, 0},
    {MODE_ALPHA_TEST, false, 0, 0},         {MODE_ALPHA_TEST, true, 0, 0},
};
const unsigned RUN_COUNT = sizeof(runs) / sizeof(runs[0]);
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

// The frame times of the last pass in a playback log: the lines after its
// last "[Beginning of demo]".
std::vector<double> lastPassTimes(const char *logName) {
    std::vector<double> times;
    FILE *file = fopen(logName, "rb");
    if (!file) return times;
    char line[128];
    while (fgets(line, sizeof(line), file)) {
        if (strncmp(line, "[Beginning of demo]", 19) == 0) times.clear();
        else times.push_back(atof(line));
    }
    fclose(file);
    return times;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The demo, steered through the runs from its own frame loop: each run sets
// the mode, plays the path PASSES times with "demoplay" and stops it with
// "demostop"; after the last run the window closes.
class BenchApp : public DemoApp {
public:
    void controls() override {
        if (!started) {
            started = true;
            startRun();
        }
        DemoApp::controls();
        // The record just played was the path's last: a pass is complete.
        if (current < RUN_COUNT && demoPlaying && demoFramePos == 0 && ++passesPlayed == PASSES) {
            command("demostop");
            std::vector<double> times = lastPassTimes("demo.log");
            runs[current].median = median(times);
            runs[current].frames = unsigned(times.size());
            if (++current < RUN_COUNT) startRun();
            else closeWindow();
        }
    }

private:
    void startRun() {
        mode = runs[current].mode;
        alphaContrast = runs[current].alphaContrast;
        passesPlayed = 0;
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
    unsigned current = 0;
    unsigned passesPlayed = 0;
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

    const Run &base = runs[RUN_COUNT - 2];  // alpha testing without contrast
    if (base.frames == 0 || runs[RUN_COUNT - 1].frames == 0) {
        fprintf(stderr, "playbench: the demo ended before every run was played\n");
        return 1;
    }
    printf("%-18s %-9s %8s %7s %9s %12s\n", "mode", "contrast", "median", "frames", "vs test", "contrast on");
    for (unsigned i = 0; i < RUN_COUNT; i++) {
        const Run &run = runs[i];
        printf("%-18s %-9s %6.2fms %7u %8.2fx", modeNames[run.mode], run.alphaContrast ? "on" : "off",
               run.median * 1000.0, run.frames, run.median / base.median);
        if (run.alphaContrast) printf(" %11.2fx", run.median / runs[i - 1].median);
        printf("\n");
    }
    return 0;
}
