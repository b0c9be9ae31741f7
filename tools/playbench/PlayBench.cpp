// Plays one camera path through the corridor in every alpha mode, with and
// without alpha contrast, in one run of the real frame loop, and prints the
// median frame time of each from the "demo.log" that playback writes, with
// the ratios to alpha testing without contrast (the cheapest) and of
// contrast on to off; then the same path with the three and the six views
// side by side, against the single views in the same window.
//
// The path is written by this program: a walk down the corridor from the
// start position past every fence and grate, turning a little as it goes.
// It plays in a working folder of its own, made of links to the built data,
// so that neither the path nor the playback log lands in the data folder;
// the frame times of every pass go to a log of its own (--log).

#include "demo/DemoApp.h"
#include "foundation/AtomicFile.h"
#include "foundation/FileData.h"
#include "framework/DemoFrame.h"
#include "opengl/GLExtensions.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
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

// The single views, then the three views side by side (every mode with
// contrast, each a third of the frame) and the six (every mode with and
// without contrast, each a sixth), in the same window.
Run runs[] = {
    {MODE_ALPHA_BLEND, false, {}, VIEWS_SINGLE},        {MODE_ALPHA_BLEND, true, {}, VIEWS_SINGLE},
    {MODE_ALPHA_TO_COVERAGE, false, {}, VIEWS_SINGLE},  {MODE_ALPHA_TO_COVERAGE, true, {}, VIEWS_SINGLE},
    {MODE_ALPHA_TEST, false, {}, VIEWS_SINGLE},         {MODE_ALPHA_TEST, true, {}, VIEWS_SINGLE},
    {MODE_ALPHA_TO_COVERAGE, true, {}, VIEWS_THREE},    {MODE_ALPHA_TO_COVERAGE, true, {}, VIEWS_SIX},
};
const unsigned RUN_COUNT = sizeof(runs) / sizeof(runs[0]);
const unsigned SINGLE_RUN_COUNT = RUN_COUNT - 2;
// The single view the views are chosen from: alpha to coverage with contrast, the start.
const unsigned CHOSEN_RUN = 3;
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
// the first: that frame began before the playback and the mode switch. The
// log's lines are copied to out after a line that names the run.
void readPassTimes(const char *logName, std::vector<double> &times, FILE *out, const char *runName) {
    FILE *file = fopen(logName, "rb");
    if (!file) return;
    fprintf(out, "[%s]\n", runName);
    char line[128];
    bool first = true;
    while (fgets(line, sizeof(line), file)) {
        fputs(line, out);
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

// The log of every pass, put in place whole at the end, and the frame's
// size and samples with the renderer that drew them; here, not in the
// application, which the run deletes.
AtomicFile passLogFile;
FILE *passLog;
std::string setup;

std::string runName(const Run &run) {
    return std::string(modeNames[run.mode]) + ", contrast " + (run.alphaContrast ? "on" : "off");
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The demo, steered through the runs from its own frame loop: each turn sets
// the mode, plays the path once with "demoplay" and stops it with
// "demostop"; after the last turn the window closes. Each finished round
// says so on stderr, since the whole takes a minute or two.
class BenchApp : public DemoApp {
public:
    std::string renderer;  // what drew the frames, as GL names it

    bool load() override {
        const char *name = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
        renderer = name ? name : "an unnamed renderer";
        return DemoApp::load();
    }

    void controls() override {
        if (!started) {
            started = true;
            begun = std::chrono::steady_clock::now();
            setup = std::to_string(clientWidth) + "x" + std::to_string(clientHeight) + " pixels, " +
                    std::to_string(frameSamples()) + " samples, " + renderer;
            fprintf(stderr, "playbench: %s; %u rounds of %u passes\n", setup.c_str(), ROUNDS, RUN_COUNT);
            fprintf(passLog, "%s\n", setup.c_str());
            startTurn();
        }
        DemoApp::controls();
        // The record just played was the path's last: the pass is complete.
        if (turn < ROUNDS * RUN_COUNT && demoPlaying && demoFramePos == 0) {
            command("demostop");
            Run &run = runs[turn % RUN_COUNT];
            readPassTimes("demo.log", run.times, passLog, runName(run).c_str());
            if (++turn % RUN_COUNT == 0)
                fprintf(stderr, "playbench: round %u of %u played (%.0f s)\n", turn / RUN_COUNT, ROUNDS,
                        secondsSince(begun));
            if (turn < ROUNDS * RUN_COUNT) startTurn();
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
    std::chrono::steady_clock::time_point begun;
};

const char *const usage =
    "usage: playbench [--log FILE]\n"
    "  plays one camera path through the demo in every alpha mode, with and\n"
    "  without alpha contrast, and prints the median frame time of each; the\n"
    "  frame times of every pass go to FILE (default playbench.log). It takes\n"
    "  a minute or two; a line on stderr tells each round.\n"
    "       playbench --help\n";

// A working folder like the demo's, in folder: AlphaDemo holding links to
// the built data's files, with Models and Textures beside it.
bool makeWorkingFolder(const std::filesystem::path &folder) {
    namespace fs = std::filesystem;
    const fs::path demo(DEMO_DIR);
    std::error_code error;
    fs::create_directory(folder / "AlphaDemo", error);
    for (const char *name : {"alphaTweak.shd", "LightMap.dds"})
        if (!error) fs::create_symlink(demo / name, folder / "AlphaDemo" / name, error);
    for (const char *name : {"Models", "Textures"})
        if (!error) fs::create_directory_symlink(demo.parent_path() / name, folder / name, error);
    if (error) fprintf(stderr, "playbench: cannot make its working folder in %s: %s\n", folder.c_str(),
                       error.message().c_str());
    return !error;
}

} // namespace

Application *app = new BenchApp();

int main(int argc, char **argv) {
    std::string logName = "playbench.log";
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
            fputs(usage, stdout);
            return 0;
        }
        if (strcmp(argv[i], "--log") == 0 && i + 1 < argc) {
            logName = argv[++i];
            continue;
        }
        fprintf(stderr, strcmp(argv[i], "--log") == 0 ? "playbench: %s needs a value\n%s"
                                                       : "playbench: unknown option '%s'\n%s", argv[i], usage);
        return 2;
    }
    // Absolute, since the run works in a folder of its own and the log is put in place after it.
    std::error_code absolute;
    logName = std::filesystem::absolute(logName, absolute).string();
    if (absolute || !passLogFile.open(logName.c_str())) {
        fprintf(stderr, "playbench: cannot write %s: %s\n", logName.c_str(),
                absolute ? absolute.message().c_str() : describeFileError(errno));
        return 1;
    }
    passLog = passLogFile.stream();
    // The path, the demo's playback log and its settings stay in here.
    char work[] = "/tmp/playbench-XXXXXX";
    if (!mkdtemp(work)) {
        fprintf(stderr, "playbench: cannot make a folder in /tmp: %s\n", strerror(errno));
        return 1;
    }
    const std::filesystem::path workFolder(work);
    std::error_code ignored;
    if (!makeWorkingFolder(workFolder) || chdir((workFolder / "AlphaDemo").c_str()) != 0) {
        std::filesystem::remove_all(workFolder, ignored);
        return 1;
    }
    // Without an X display the frames are drawn through SDL's offscreen
    // driver, which still renders with the GL of the machine.
    if (!getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Keep the user's settings out of it: the run saves its own.
    setenv("XDG_CONFIG_HOME", (workFolder / "config").c_str(), 1);

    bool written = writePath(PATH_FILE);
    if (!written) fprintf(stderr, "playbench: cannot write %s\n", PATH_FILE);
    if (written) runApplication();
    std::filesystem::remove_all(workFolder, ignored);
    if (!passLogFile.commit()) {
        fprintf(stderr, "playbench: cannot write %s: %s\n", logName.c_str(), describeFileError(errno));
        return 1;
    }
    if (!written) return 1;

    double medians[RUN_COUNT];
    for (unsigned i = 0; i < RUN_COUNT; i++) {
        if (runs[i].times.size() < ROUNDS * (PATH_FRAMES - 1)) {
            fprintf(stderr, "playbench: the demo ended before every run was played\n");
            return 1;
        }
        medians[i] = median(runs[i].times);
    }
    printf("%s; frame times in %s\n", setup.c_str(), logName.c_str());
    const double base = medians[SINGLE_RUN_COUNT - 2];  // alpha testing without contrast
    printf("%-18s %-9s %8s %7s %9s %12s\n", "mode", "contrast", "median", "frames", "vs test", "contrast on");
    for (unsigned i = 0; i < SINGLE_RUN_COUNT; i++) {
        const Run &run = runs[i];
        printf("%-18s %-9s %6.2fms %7zu %8.2fx", modeNames[run.mode], run.alphaContrast ? "on" : "off",
               medians[i] * 1000.0, run.times.size(), medians[i] / base);
        if (run.alphaContrast) printf(" %11.2fx", medians[i] / medians[i - 1]);
        printf("\n");
    }
    // Each view draws the part of one single view that it shows, so the
    // views together draw about one frame's pixels.
    double mean = 0, slowest = 0;
    for (unsigned i = 0; i < SINGLE_RUN_COUNT; i++) {
        mean += medians[i] / SINGLE_RUN_COUNT;
        if (medians[i] > slowest) slowest = medians[i];
    }
    const double chosen = medians[CHOSEN_RUN];
    for (unsigned i = SINGLE_RUN_COUNT; i < RUN_COUNT; i++)
        printf("%s views side by side: %.2fms over %zu frames, %.2fx the single view they are chosen from "
               "(%.2fms), %.2fx the single views' mean (%.2fms), %.2fx the slowest (%.2fms)\n",
               runs[i].views == VIEWS_SIX ? "six" : "three", medians[i] * 1000.0, runs[i].times.size(),
               medians[i] / chosen, chosen * 1000.0, medians[i] / mean, mean * 1000.0, medians[i] / slowest,
               slowest * 1000.0);
    return 0;
}
