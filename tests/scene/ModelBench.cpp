// Reading a model file beside plain reads of the same file, and the lightmap
// pass over a scene-sized model.
//
// A load allocates each batch's vertex and index blocks afresh, and fresh
// memory costs page faults that no read of bytes into a buffer already
// touched pays. So the loader is measured against a plain read that makes
// the same blocks and reads the same bytes into them with the same calls,
// without the reader's checks: like against like. The read of the whole
// file into one buffer kept from one run to the next shows what the fresh
// memory costs. Each benchmark counts the page faults of one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "scene/LightmapCoords.h"
#include "scene/Model.h"

namespace {

// nBatches batches of nQuads quads each: 20-byte vertices, 16-bit indices.
void buildQuads(Model &model, unsigned nBatches, unsigned nQuads, float edge) {
    for (unsigned b = 0; b < nBatches; b++) {
        ModelBatch *batch = model.newBatch();
        model.batches.add(batch);
        batch->nVertices = 4 * nQuads;
        batch->vertexSize = 20;
        batch->nIndices = 6 * nQuads;
        batch->indexSize = 2;
        batch->attributes.add({ATT_VERTEX, ATT_FLOAT, 3, 0, 0});
        batch->attributes.add({ATT_TEXCOORD, ATT_FLOAT, 2, 12, 0});
        batch->vertices = static_cast<unsigned char *>(calloc(batch->nVertices, 20));
        batch->indices = static_cast<unsigned char *>(malloc(batch->nIndices * 2));
        for (unsigned q = 0; q < nQuads; q++) {
            float corners[4][3] = {{0, 0, 0}, {edge, 0, 0}, {edge, edge, 0}, {0, edge, 0}};
            for (int c = 0; c < 4; c++) memcpy(batch->vertices + (4 * q + c) * 20, corners[c], 12);
            uint16_t idx[6] = {uint16_t(4 * q), uint16_t(4 * q + 1), uint16_t(4 * q + 2),
                               uint16_t(4 * q + 2), uint16_t(4 * q + 1), uint16_t(4 * q + 3)};
            memcpy(batch->indices + 12 * q, idx, sizeof(idx));
        }
    }
}

std::string bigModelFile() {
    static std::string path;
    if (path.empty()) {
        path = std::string(P_tmpdir) + "/bench.tmdl";
        Model model;
        buildQuads(model, 16, 16000, 100);
        model.saveToFile(path.c_str());
    }
    return path;
}

long pageFaults() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Counts the page faults of the timed loop, per run.
class FaultCount {
public:
    explicit FaultCount(benchmark::State &state) : state(state), start(pageFaults()) {}
    ~FaultCount() {
        state.counters["faults"] = benchmark::Counter(double(pageFaults() - start), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State &state;
    long start;
};

void BM_LoadModel(benchmark::State &state) {
    std::string path = bigModelFile();
    FaultCount faults(state);
    for (auto _ : state) {
        Model model;
        benchmark::DoNotOptimize(model.loadFromFile(path.c_str()));
    }
}

// The file's records as the loader reads them, each block malloc'd for this
// run and freed at its end, with no check of what is read.
void BM_ReadIntoFreshBlocks(benchmark::State &state) {
    std::string path = bigModelFile();
    FaultCount faults(state);
    std::vector<unsigned char *> blocks;
    for (auto _ : state) {
        FILE *f = fopen(path.c_str(), "rb");
        uint32_t header[2] = {};
        bool read = fread(header, sizeof(header), 1, f) == 1;
        for (uint32_t b = 0; read && b < header[1]; b++) {
            uint32_t head[6];
            read = fread(head, sizeof(head), 1, f) == 1;
            if (!read) break;
            size_t sizes[3] = {size_t(head[5]) * sizeof(VertexAttribute), size_t(head[0]) * head[2],
                               size_t(head[1]) * head[3]};
            for (size_t size : sizes) {
                unsigned char *block = static_cast<unsigned char *>(malloc(size));
                blocks.push_back(block);
                read = read && block && fread(block, 1, size, f) == size;
            }
        }
        fclose(f);
        benchmark::DoNotOptimize(read);
        for (unsigned char *block : blocks) free(block);
        blocks.clear();
    }
}

// The whole file into one buffer that every run reuses: no fresh memory.
void BM_ReadIntoWarmBuffer(benchmark::State &state) {
    std::string path = bigModelFile();
    std::vector<unsigned char> bytes;
    FaultCount faults(state);
    for (auto _ : state) {
        FILE *f = fopen(path.c_str(), "rb");
        fseek(f, 0, SEEK_END);
        bytes.resize(size_t(ftell(f)));
        fseek(f, 0, SEEK_SET);
        benchmark::DoNotOptimize(fread(bytes.data(), 1, bytes.size(), f));
        fclose(f);
    }
}

void BM_LightmapCoords(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        Model model;
        buildQuads(model, 3, 300, 100);
        state.ResumeTiming();
        benchmark::DoNotOptimize(assignLightmapCoords(model));
    }
}

// Prints the load's time over each plain read's once all have run, by the
// benchmarks' full names (repetitions add aggregates under longer ones).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.repetition_index > 0) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const char *load = "BM_LoadModel";
        const char *reads[][2] = {
            {"BM_ReadIntoFreshBlocks", "the same blocks, fresh each load (like against like)"},
            {"BM_ReadIntoWarmBuffer", "one buffer kept from load to load"},
        };
        if (!times.count(load)) return;
        printf("\nModel load time / plain read of the same file:\n");
        for (const auto &read : reads) {
            if (times.count(read[0]) && times[read[0]] > 0) {
                printf("  %-24s %6.2f   %s\n", read[0], times[load] / times[read[0]], read[1]);
            }
        }
    }

private:
    std::map<std::string, double> times;
};

} // namespace

BENCHMARK(BM_LoadModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIntoFreshBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIntoWarmBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LightmapCoords)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
