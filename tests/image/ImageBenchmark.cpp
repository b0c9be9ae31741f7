// Speed of the image operations, each measured in bytes per second beside a
// memcpy of the same bytes (the physical limit) and, for the block decoders,
// beside libsquish decoding the same blocks. Ratios are printed at the end.

#include "image/Image.h"

#include <benchmark/benchmark.h>
#include <squish.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

const int SIZE = 1024;

unsigned char *randomBlock(size_t n, unsigned seed) {
    auto *p = static_cast<unsigned char *>(malloc(n));
    for (size_t i = 0; i < n; i++) {
        seed = seed * 1664525u + 1013904223u;
        p[i] = uint8_t(seed >> 24);
    }
    return p;
}

// Bytes of a 1024x1024 result in a format, level 0 only or the whole chain.
size_t imageBytes(FORMAT format, bool chain) {
    Image sizing;
    sizing.loadFromMemory(nullptr, SIZE, SIZE, format, true, chain);
    return sizing.getMipMappedSize(0, sizing.getMipMapCount());
}

void Memcpy(benchmark::State &state) {
    size_t n = size_t(state.range(0));
    std::vector<unsigned char> src(n, 1), dst(n);
    for (auto _ : state) {
        memcpy(dst.data(), src.data(), n);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}

void Decompress(benchmark::State &state, FORMAT format) {
    size_t blocks = imageBytes(format, false);
    unsigned char *data = randomBlock(blocks, 1);
    Image image;
    for (auto _ : state) {
        image.loadFromMemory(data, SIZE, SIZE, format, false, false);
        image.decompress(true);
        benchmark::DoNotOptimize(image.getPixels());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.getMipMappedSize(0, 1)));
    free(data);
}

// squish decoding the same blocks one by one into an RGBA image, as its own
// image decoder does but on one thread (Debian's build spreads that one over
// OpenMP threads, whose work the benchmark's CPU time would not see). Its
// two-channel decoder is not usable, so ATI2 blocks are decoded as the DXT5
// blocks of the same size.
void SquishDecompress(benchmark::State &state, FORMAT format) {
    size_t blocks = imageBytes(format, false);
    unsigned char *data = randomBlock(blocks, 1);
    int flags = format == FORMAT_DXT1 ? squish::kDxt1 : squish::kDxt5;
    size_t blockBytes = format == FORMAT_DXT1 ? 8 : 16;
    std::vector<unsigned char> rgba(size_t(SIZE) * SIZE * 4);
    for (auto _ : state) {
        const unsigned char *block = data;
        for (int y = 0; y < SIZE; y += 4) {
            for (int x = 0; x < SIZE; x += 4, block += blockBytes) {
                unsigned char tile[64];
                squish::Decompress(tile, block, flags);
                for (int row = 0; row < 4; row++) memcpy(&rgba[(size_t(y + row) * SIZE + x) * 4], tile + 16 * row, 16);
            }
        }
        benchmark::DoNotOptimize(rgba.data());
    }
    // Counted in our output bytes, so the ratio compares pixels per second.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(imageBytes(format == FORMAT_DXT5 ? FORMAT_RGBA8 : FORMAT_RGB8, false)));
    free(data);
}

void CreateMipMaps(benchmark::State &state) {
    size_t level0 = imageBytes(FORMAT_RGBA8, false), chain = imageBytes(FORMAT_RGBA8, true);
    unsigned char *block = randomBlock(chain, 2);
    Image image;
    image.loadFromMemory(block, SIZE, SIZE, FORMAT_RGBA8, true, true);
    for (auto _ : state) {
        image.createMipMaps();
        benchmark::DoNotOptimize(image.getPixels());
    }
    // Every level is read once to make the next: the chain above the last level.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(chain - 4));
    (void)level0;
}

void Resize(benchmark::State &state, int method) {
    // Just short of a power of two, as the loader meets it.
    const int from = 1000;
    unsigned char *src = randomBlock(size_t(from) * from * 4, 3);
    Image image;
    for (auto _ : state) {
        state.PauseTiming();
        unsigned char *copy = static_cast<unsigned char *>(malloc(size_t(from) * from * 4));
        memcpy(copy, src, size_t(from) * from * 4);
        image.loadFromMemory(copy, from, from, FORMAT_RGBA8, true, false);
        state.ResumeTiming();
        image.resize(SIZE, SIZE, method);
        benchmark::DoNotOptimize(image.getPixels());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(imageBytes(FORMAT_RGBA8, false)));
    free(src);
}

void ToNormalMap(benchmark::State &state) {
    unsigned char *heights = randomBlock(size_t(SIZE) * SIZE, 4);
    Image image;
    for (auto _ : state) {
        image.loadFromMemory(heights, SIZE, SIZE, FORMAT_I8, false, false);
        image.toNormalMap(true, true);
        benchmark::DoNotOptimize(image.getPixels());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(imageBytes(FORMAT_RGBA8, false)));
    free(heights);
}

// Collects bytes per second by name and prints each operation as a ratio of
// the memcpy of its bytes and of squish.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end()) rates[run.benchmark_name()] = it->second.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        struct Row {
            const char *name, *memcpyName, *squishName;
        } rows[] = {
            {"Decompress/DXT1", "Memcpy/3145728", "SquishDecompress/DXT1"},
            {"Decompress/DXT5", "Memcpy/4194304", "SquishDecompress/DXT5"},
            {"Decompress/ATI2", "Memcpy/3145728", "SquishDecompress/ATI2"},
            {"CreateMipMaps/RGBA8", "Memcpy/5592404", nullptr},
            {"Resize/Bilinear", "Memcpy/4194304", nullptr},
            {"Resize/Bicubic", "Memcpy/4194304", nullptr},
            {"ToNormalMap", "Memcpy/4194304", nullptr},
        };
        printf("\n%-22s %12s %12s %12s\n", "operation", "MB/s", "x memcpy", "x squish");
        for (const Row &r : rows) {
            double rate = find(r.name);
            double copy = find(r.memcpyName);
            double squish = r.squishName ? find(r.squishName) : 0;
            printf("%-22s %12.0f %12.2f", r.name, rate / 1e6, copy > 0 ? rate / copy : 0.0);
            if (squish > 0) printf(" %12.2f", rate / squish);
            printf("\n");
        }
    }

private:
    double find(const std::string &prefix) const {
        for (const auto &entry : rates) {
            if (entry.first.compare(0, prefix.size(), prefix) == 0) return entry.second;
        }
        return 0;
    }

    std::map<std::string, double> rates;
};

} // namespace

BENCHMARK(Memcpy)->Arg(3145728)->Arg(4194304)->Arg(5592404);
BENCHMARK_CAPTURE(Decompress, DXT1, FORMAT_DXT1);
BENCHMARK_CAPTURE(Decompress, DXT5, FORMAT_DXT5);
BENCHMARK_CAPTURE(Decompress, ATI2, FORMAT_ATI2);
BENCHMARK_CAPTURE(SquishDecompress, DXT1, FORMAT_DXT1);
BENCHMARK_CAPTURE(SquishDecompress, DXT5, FORMAT_DXT5);
BENCHMARK_CAPTURE(SquishDecompress, ATI2, FORMAT_ATI2);
BENCHMARK(CreateMipMaps)->Name("CreateMipMaps/RGBA8");
BENCHMARK_CAPTURE(Resize, Bilinear, RESIZE_BILINEAR);
BENCHMARK_CAPTURE(Resize, Bicubic, RESIZE_BICUBIC);
BENCHMARK(ToNormalMap);

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
