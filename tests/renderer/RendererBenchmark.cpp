// The demo's frame pattern of selections and applies (FrameSequence): GL
// calls per frame beside the fewest that sequence needs, and the CPU time of
// the applies beside a whole drawn frame. Calls are counted in an apitrace
// trace of the call probe; "needed" calls are those that change GL state.
#include "renderer/GLRenderer.h"
#include "tests/renderer/FrameSequence.h"
#include "tests/renderer/StateTracker.h"
#include "tests/renderer/TracedScenes.h"
#include "tests/support/GLTestContext.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

namespace {

void reportCallsPerFrame() {
    std::string folder = "/tmp/renderer-bench-" + std::to_string(getpid());
    std::string mkdir = "mkdir -p '" + folder + "'";
    std::vector<TracedScene> scenes;
    std::string error;
    if (system(mkdir.c_str()) != 0 || !traceProbe(CALL_PROBE, "3", folder.c_str(), scenes, error)) {
        printf("GL calls per frame: not counted (%s)\n", error.c_str());
        return;
    }
    std::string clean = "rm -rf '" + folder + "'";
    if (system(clean.c_str()) != 0) printf("could not remove %s\n", folder.c_str());

    // The frames repeat: the second sets up the state, the third is counted.
    std::vector<const TracedScene *> frames;
    for (const TracedScene &s : scenes) {
        if (s.name == "frame") frames.push_back(&s);
    }
    if (frames.size() < 3) {
        printf("GL calls per frame: the probe traced %zu frames\n", frames.size());
        return;
    }
    StateTracker tracker;
    tracker.run(frames[1]->calls, false);
    tracker.run(frames[2]->calls, true);

    int sent = 0, needed = 0;
    printf("GL calls per frame (3 corridor batches, 10 shaded quads with 2 named textures, overlay):\n");
    printf("  %-26s %6s %6s\n", "call", "sent", "needed");
    for (const auto &entry : tracker.counts) {
        printf("  %-26s %6d %6d\n", entry.first.c_str(), entry.second.sent, entry.second.needed);
        sent += entry.second.sent;
        needed += entry.second.needed;
    }
    printf("  %-26s %6d %6d   (sent / needed = %.2f)\n\n", "all", sent, needed, needed ? double(sent) / needed : 0.0);
}

// One context and scene for all benchmarks.
struct Setup {
    GLTestContext context;
    GLRenderer *renderer = nullptr;
    FrameScene scene;
    bool ready = false;

    Setup() {
        if (!context.open(640, 480)) return;
        renderer = new GLRenderer();
        renderer->setFrameBuffer(0, 640, 480);
        ready = makeFrameScene(*renderer, "/tmp", scene);
    }
};

Setup *setup;

void frameApplies(benchmark::State &state) {
    if (!setup->ready) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) runFrame(*setup->renderer, setup->scene, false);
}

void frameDrawn(benchmark::State &state) {
    if (!setup->ready) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        runFrame(*setup->renderer, setup->scene, true);
        glFinish();
    }
}

BENCHMARK(frameApplies)->Unit(benchmark::kMicrosecond);
BENCHMARK(frameDrawn)->Unit(benchmark::kMicrosecond);

// Prints the two frame times side by side once both have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (times.count("frameApplies") && times.count("frameDrawn") && times["frameDrawn"] > 0) {
            printf("\nCPU time of the frame's applies / the whole drawn frame = %.3f\n",
                   times["frameApplies"] / times["frameDrawn"]);
        }
    }

private:
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv) {
    reportCallsPerFrame();
    setup = new Setup();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (setup->renderer) {
        setup->renderer->releaseResources();
        delete setup->renderer;
    }
    delete setup;
    return 0;
}
