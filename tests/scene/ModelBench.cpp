// Reading a model file beside reading the same bytes in one piece (the
// reader's checks and allocations are the difference), and the lightmap pass
// over a scene-sized model.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

void BM_LoadModel(benchmark::State &state) {
    std::string path = bigModelFile();
    for (auto _ : state) {
        Model model;
        benchmark::DoNotOptimize(model.loadFromFile(path.c_str()));
    }
}

void BM_ReadSameBytes(benchmark::State &state) {
    std::string path = bigModelFile();
    for (auto _ : state) {
        FILE *f = fopen(path.c_str(), "rb");
        fseek(f, 0, SEEK_END);
        std::vector<unsigned char> bytes(size_t(ftell(f)));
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

} // namespace

BENCHMARK(BM_LoadModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LightmapCoords)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
