// Plays one camera path through the corridor in the real frame loop and
// measures what a choice costs, frame by frame: every position of the path
// is drawn twice in a row, once each way (alpha contrast off and on in each
// mode; one view, and the three or the six views side by side), the order
// turned round from one position to the next, and the figure is the median
// over the positions of the one frame's time over the other's. Both frames
// of a pair meet the machine's load alike, so the ratios hold on a busy
// machine. The frame times come from the "demo.log" that playback writes.
//
// llvmpipe takes its thread count when the GL starts, so each count plays
// in a process of its own: first at llvmpipe's default (a thread per core),
// then with LP_NUM_THREADS=4. The machine's load (/proc/loadavg) is stated
// before and after.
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
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

const char *const PATH_FILE = "playbench.dem";
const unsigned PATH_POSITIONS = 240;
// Every comparison plays the path once per round, the comparisons taking
// turns.
const unsigned ROUNDS = 2;

// How one frame is drawn.
struct Setting {
    int mode;
    bool alphaContrast;
    int views;  // VIEWS_SINGLE, or the layout of the views side by side
};

// Two settings drawn in turn at every position of the path.
struct Comparison {
    const char *name;
    Setting first, second;
    std::vector<double> times[2];  // seconds, of every measured frame of each setting
    std::vector<double> ratios;    // second over first, one per position
};

Comparison comparisons[] = {
    {"Alpha blend, contrast off | on", {MODE_ALPHA_BLEND, false, VIEWS_SINGLE},
     {MODE_ALPHA_BLEND, true, VIEWS_SINGLE}, {}, {}},
    {"Alpha to coverage, contrast off | on", {MODE_ALPHA_TO_COVERAGE, false, VIEWS_SINGLE},
     {MODE_ALPHA_TO_COVERAGE, true, VIEWS_SINGLE}, {}, {}},
    {"Alpha testing, contrast off | on", {MODE_ALPHA_TEST, false, VIEWS_SINGLE},
     {MODE_ALPHA_TEST, true, VIEWS_SINGLE}, {}, {}},
    // The views against the single view they are chosen from: alpha to
    // coverage with contrast, the start.
    {"one view | three views side by side", {MODE_ALPHA_TO_COVERAGE, true, VIEWS_SINGLE},
     {MODE_ALPHA_TO_COVERAGE, true, VIEWS_THREE}, {}, {}},
    {"one view | six views side by side", {MODE_ALPHA_TO_COVERAGE, true, VIEWS_SINGLE},
     {MODE_ALPHA_TO_COVERAGE, true, VIEWS_SIX}, {}, {}},
};
const unsigned COMPARISON_COUNT = sizeof(comparisons) / sizeof(comparisons[0]);
// The comparisons of contrast off and on, one per mode, come first, then
// those of the views.
const unsigned MODE_COMPARISONS = 3;

// Which setting draws the frame of record r of the path: the first at even
// positions' first record and odd positions' second, so that neither
// setting always draws the frame right after the camera moved.
int settingOf(unsigned record) {
    const unsigned position = record / 2;
    return (record % 2 == 0) == (position % 2 == 0) ? 0 : 1;
}

// Each position written twice, one record for each frame of a pair.
bool writePath(const char *name) {
    FILE *file = fopen(name, "wb");
    if (!file) return false;
    for (unsigned i = 0; i < PATH_POSITIONS; i++) {
        float t = float(i) / float(PATH_POSITIONS - 1);
        DemoFrame frame{-500.0f + 1500.0f * t, -64.0f + 32.0f * sinf(6.2831853f * t), 96.0f * sinf(9.424778f * t),
                        0.15f * sinf(12.566371f * t), -1.5707964f + 0.5f * sinf(6.2831853f * t), 0.0f};
        unsigned char bytes[DEMO_FRAME_SIZE];
        encodeDemoFrame(frame, bytes);
        fwrite(bytes, 1, sizeof(bytes), file);
        fwrite(bytes, 1, sizeof(bytes), file);
    }
    return fclose(file) == 0;
}

// Adds the frame times of the playback log of one pass to the comparison,
// copying the log's lines to out after a line that names the comparison.
// The log's line for record r holds the time of the frame drawn with record
// r - 1: its first line, the frame before the playback, is left out, and so
// is the last position, whose second frame was drawn after the log closed.
void readPass(const char *logName, Comparison &comparison, FILE *out) {
    FILE *file = fopen(logName, "rb");
    if (!file) return;
    fprintf(out, "[%s]\n", comparison.name);
    std::vector<double> lines;
    char line[128];
    while (fgets(line, sizeof(line), file)) {
        fputs(line, out);
        if (strncmp(line, "[Beginning of demo]", 19) != 0) lines.push_back(atof(line));
    }
    fclose(file);
    for (unsigned position = 0; position + 1 < PATH_POSITIONS && 2 * position + 2 < lines.size(); position++) {
        double times[2];
        for (unsigned k = 0; k < 2; k++) {
            const unsigned record = 2 * position + k;
            times[settingOf(record)] = lines[record + 1];
            comparison.times[settingOf(record)].push_back(lines[record + 1]);
        }
        if (times[0] > 0) comparison.ratios.push_back(times[1] / times[0]);
    }
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The log of every pass of one process, and the frame's size and samples
// with the renderer that drew them; here, not in the application, which the
// run deletes.
FILE *passLog;
std::string setup;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The demo, steered through the comparisons from its own frame loop: each
// turn plays the path once with "demoplay", switching the setting every
// frame, and stops it with "demostop"; after the last turn the window
// closes. Each finished round says so on stderr.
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
            fprintf(stderr, "playbench: %s; %u rounds of %u passes\n", setup.c_str(), ROUNDS, COMPARISON_COUNT);
            fprintf(passLog, "%s\n", setup.c_str());
            startTurn();
        }
        DemoApp::controls();
        if (turn >= ROUNDS * COMPARISON_COUNT || !demoPlaying) return;
        Comparison &comparison = comparisons[turn % COMPARISON_COUNT];
        // The record just played was the path's last: the pass is complete.
        if (demoFramePos == 0) {
            command("demostop");
            readPass("demo.log", comparison, passLog);
            if (++turn % COMPARISON_COUNT == 0)
                fprintf(stderr, "playbench: round %u of %u played (%.0f s)\n", turn / COMPARISON_COUNT, ROUNDS,
                        secondsSince(begun));
            if (turn < ROUNDS * COMPARISON_COUNT) startTurn();
            else closeWindow();
            return;
        }
        apply(settingOf(unsigned(demoFramePos) - 1) == 0 ? comparison.first : comparison.second);
    }

    // A frame's time is the time to draw it: on a software rasteriser the
    // swap of a window waits for the frame's pixels, that of the offscreen
    // surface used without a display does not.
    void endFrame() override {
        DemoApp::endFrame();
        glFinish();
    }

private:
    void apply(const Setting &setting) {
        mode = setting.mode;
        alphaContrast = setting.alphaContrast;
        views = setting.views;
    }

    void startTurn() {
        apply(comparisons[turn % COMPARISON_COUNT].first);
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
    "  plays one camera path through the demo, every position twice in a row,\n"
    "  and prints, per mode, the frame time with alpha contrast on over off,\n"
    "  and with the three and the six views side by side over one view, as\n"
    "  the median of the per-position ratios: at llvmpipe's default threads\n"
    "  and with LP_NUM_THREADS=4, with the machine's load. The frame times\n"
    "  of every pass go to FILE (default playbench.log). It takes a few\n"
    "  minutes; a line on stderr tells each round.\n"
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

// The load averages over 1, 5 and 15 minutes, as the kernel states them.
std::string machineLoad() {
    FILE *file = fopen("/proc/loadavg", "rb");
    if (!file) return "unknown";
    double averages[3];
    const bool read = fscanf(file, "%lf %lf %lf", &averages[0], &averages[1], &averages[2]) == 3;
    fclose(file);
    if (!read) return "unknown";
    char text[96];
    snprintf(text, sizeof(text), "%.2f %.2f %.2f (1, 5, 15 minutes)", averages[0], averages[1], averages[2]);
    return text;
}

// One thread count's table, from the comparisons this process played.
void printTable(const char *threads, const char *logName) {
    printf("\n%s: %s; frame times in %s\n", threads, setup.c_str(), logName);
    printf("%-38s %9s %9s %9s %15s\n", "", "first", "second", "positions", "second / first");
    for (const Comparison &c : comparisons)
        printf("%-38s %7.2fms %7.2fms %9zu %14.2fx\n", c.name, median(c.times[0]) * 1000.0,
               median(c.times[1]) * 1000.0, c.ratios.size(), median(c.ratios));
    // Each view draws the part of one single view that it shows, so the
    // views together draw about one frame's pixels.
    double mean = 0, slowest = 0;
    for (unsigned i = 0; i < MODE_COMPARISONS; i++)
        for (const std::vector<double> &times : comparisons[i].times) {
            const double m = median(times);
            mean += m / (2 * MODE_COMPARISONS);
            slowest = std::max(slowest, m);
        }
    for (unsigned i = MODE_COMPARISONS; i < COMPARISON_COUNT; i++) {
        const Comparison &c = comparisons[i];
        const double views = median(c.times[1]);
        printf("%s views side by side: %.2fms, %.2fx the single view they are chosen from, %.2fx the single "
               "views' mean (%.2fms), %.2fx the slowest (%.2fms)\n",
               c.second.views == VIEWS_SIX ? "six" : "three", views * 1000.0, median(c.ratios), views / mean,
               mean * 1000.0, views / slowest, slowest * 1000.0);
    }
}

// Plays every comparison in this process, its frame times into passLogName;
// prints its table and gives the exit code.
int playAll(const char *threads, const char *passLogName, const char *logName) {
    passLog = fopen(passLogName, "wb");
    if (!passLog) {
        fprintf(stderr, "playbench: cannot write %s: %s\n", passLogName, strerror(errno));
        return 1;
    }
    fprintf(passLog, "[[%s]]\n", threads);
    if (!writePath(PATH_FILE)) {
        fprintf(stderr, "playbench: cannot write %s\n", PATH_FILE);
        fclose(passLog);
        return 1;
    }
    fprintf(stderr, "playbench: %s\n", threads);
    runApplication();
    if (fclose(passLog) != 0) {
        fprintf(stderr, "playbench: cannot write %s: %s\n", passLogName, strerror(errno));
        return 1;
    }
    for (const Comparison &c : comparisons)
        if (c.ratios.size() < ROUNDS * (PATH_POSITIONS - 1)) {
            fprintf(stderr, "playbench: the demo ended before every comparison was played\n");
            return 1;
        }
    printTable(threads, logName);
    return 0;
}

// Runs playAll in a child process with LP_NUM_THREADS as given (unset for
// null); true when it succeeded.
bool playInChild(const char *threads, const char *numThreads, const std::string &passLogName,
                 const char *logName) {
    fflush(stdout);
    fflush(stderr);
    const pid_t child = fork();
    if (child < 0) {
        fprintf(stderr, "playbench: cannot start a process: %s\n", strerror(errno));
        return false;
    }
    if (child == 0) {
        if (numThreads) setenv("LP_NUM_THREADS", numThreads, 1);
        else unsetenv("LP_NUM_THREADS");
        const int code = playAll(threads, passLogName.c_str(), logName);
        fflush(stdout);
        fflush(stderr);
        // Not exit: the parent's open log and working folder are not the child's to clean up.
        _exit(code);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Appends the file's bytes to out; false when it cannot be read.
bool appendFile(const std::string &name, FILE *out) {
    FILE *file = fopen(name.c_str(), "rb");
    if (!file) return false;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0) fwrite(buffer, 1, n, out);
    fclose(file);
    return true;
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
    AtomicFile logFile;
    if (absolute || !logFile.open(logName.c_str())) {
        fprintf(stderr, "playbench: cannot write %s: %s\n", logName.c_str(),
                absolute ? absolute.message().c_str() : describeFileError(errno));
        return 1;
    }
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

    printf("load at the start: %s, %ld cores\n", machineLoad().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
    const struct {
        const char *name, *numThreads, *passLog;
    } threadCounts[] = {
        {"llvmpipe's default threads", nullptr, "default-threads.log"},
        {"LP_NUM_THREADS=4", "4", "four-threads.log"},
    };
    bool played = true;
    for (const auto &t : threadCounts) {
        const std::string passLogName = (workFolder / t.passLog).string();
        played = playInChild(t.name, t.numThreads, passLogName, logName.c_str()) && played;
        appendFile(passLogName, logFile.stream());
    }
    printf("\nload at the end: %s\n", machineLoad().c_str());
    std::filesystem::remove_all(workFolder, ignored);
    if (!logFile.commit()) {
        fprintf(stderr, "playbench: cannot write %s: %s\n", logName.c_str(), describeFileError(errno));
        return 1;
    }
    return played ? 0 : 1;
}
