// Speed of the image operations in pixels per second, each beside the scalar
// code it replaced, a peer doing the same work (libsquish for the block
// decoders, stb_image_resize for the resampler, a plain Sobel loop for the
// normal maps) and a memcpy of its output bytes (the physical limit). Every
// side allocates its output on each iteration, as the Image operations do.
// The table at the end gives the medians of all repetitions and the ratios
// between them; by default the benchmarks run in randomly interleaved
// repetitions so that a change of load touches every side alike.

#include "ScalarImageOps.h"

#include "image/Image.h"

#include <benchmark/benchmark.h>
#include <squish.h>
#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const int SIZE = 1024;
const int64_t PIXELS = int64_t(SIZE) * SIZE;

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

void countPixels(benchmark::State &state, int64_t pixels) { state.SetItemsProcessed(int64_t(state.iterations()) * pixels); }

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

FORMAT decodedFormat(FORMAT format) { return format == FORMAT_DXT5 ? FORMAT_RGBA8 : FORMAT_RGB8; }

void Decompress(benchmark::State &state, FORMAT format) {
    unsigned char *data = randomBlock(imageBytes(format, false), 1);
    Image image;
    for (auto _ : state) {
        image.loadFromMemory(data, SIZE, SIZE, format, false, false);
        image.decompress(true);
        benchmark::DoNotOptimize(image.getPixels());
    }
    countPixels(state, PIXELS);
    free(data);
}

void ScalarDecompress(benchmark::State &state, FORMAT format) {
    unsigned char *data = randomBlock(imageBytes(format, false), 1);
    size_t bytes = imageBytes(decodedFormat(format), false);
    for (auto _ : state) {
        auto *out = static_cast<unsigned char *>(malloc(bytes));
        scalar::decodeLevel(format, data, out, SIZE, SIZE, true);
        benchmark::DoNotOptimize(out);
        ::free(out);
    }
    countPixels(state, PIXELS);
    free(data);
}

// squish decoding the same blocks one by one into an RGBA image, as its own
// image decoder does but on one thread (Debian's build spreads that one over
// OpenMP threads, whose work the benchmark's CPU time would not see). Its
// two-channel decoder gives wrong pixels, so it has no ATI2 side.
void SquishDecompress(benchmark::State &state, FORMAT format) {
    unsigned char *data = randomBlock(imageBytes(format, false), 1);
    int flags = format == FORMAT_DXT1 ? squish::kDxt1 : squish::kDxt5;
    size_t blockBytes = format == FORMAT_DXT1 ? 8 : 16;
    for (auto _ : state) {
        auto *rgba = static_cast<unsigned char *>(malloc(size_t(PIXELS) * 4));
        const unsigned char *block = data;
        for (int y = 0; y < SIZE; y += 4) {
            for (int x = 0; x < SIZE; x += 4, block += blockBytes) {
                unsigned char tile[64];
                squish::Decompress(tile, block, flags);
                for (int row = 0; row < 4; row++) memcpy(&rgba[(size_t(y + row) * SIZE + x) * 4], tile + 16 * row, 16);
            }
        }
        benchmark::DoNotOptimize(rgba);
        ::free(rgba);
    }
    countPixels(state, PIXELS);
    free(data);
}

void CreateMipMaps(benchmark::State &state) {
    size_t chain = imageBytes(FORMAT_RGBA8, true);
    unsigned char *block = randomBlock(chain, 2);
    Image image;
    image.loadFromMemory(block, SIZE, SIZE, FORMAT_RGBA8, true, true);
    for (auto _ : state) {
        image.createMipMaps();
        benchmark::DoNotOptimize(image.getPixels());
    }
    // Every level is read once to make the next: the chain above the last level.
    countPixels(state, int64_t(chain - 4) / 4);
}

// From range(0) square to range(1) square, RGBA: just short of a power of
// two to it, as the loader meets it, and an enlargement by half.
struct ResizeSizes {
    int from, to;
    size_t sourceBytes() const { return size_t(from) * from * 4; }
    size_t resultBytes() const { return size_t(to) * to * 4; }
};

ResizeSizes resizeSizes(const benchmark::State &state) { return {int(state.range(0)), int(state.range(1))}; }

void Resize(benchmark::State &state, int method) {
    ResizeSizes sizes = resizeSizes(state);
    unsigned char *src = randomBlock(sizes.sourceBytes(), 3);
    Image image;
    for (auto _ : state) {
        state.PauseTiming();
        auto *copy = static_cast<unsigned char *>(malloc(sizes.sourceBytes()));
        memcpy(copy, src, sizes.sourceBytes());
        image.loadFromMemory(copy, sizes.from, sizes.from, FORMAT_RGBA8, true, false);
        state.ResumeTiming();
        image.resize(sizes.to, sizes.to, method);
        benchmark::DoNotOptimize(image.getPixels());
    }
    countPixels(state, int64_t(sizes.to) * sizes.to);
    free(src);
}

void ScalarResize(benchmark::State &state, int method) {
    ResizeSizes sizes = resizeSizes(state);
    unsigned char *src = randomBlock(sizes.sourceBytes(), 3);
    for (auto _ : state) {
        auto *out = static_cast<unsigned char *>(malloc(sizes.resultBytes()));
        scalar::resize(src, sizes.from, sizes.from, 4, out, sizes.to, sizes.to, method);
        benchmark::DoNotOptimize(out);
        ::free(out);
    }
    countPixels(state, int64_t(sizes.to) * sizes.to);
    free(src);
}

// stb_image_resize with the filter of the same name: the triangle filter is
// bilinear when enlarging, Catmull-Rom the interpolating cubic.
void StbResize(benchmark::State &state, stbir_filter filter) {
    ResizeSizes sizes = resizeSizes(state);
    unsigned char *src = randomBlock(sizes.sourceBytes(), 3);
    for (auto _ : state) {
        auto *out = static_cast<unsigned char *>(malloc(sizes.resultBytes()));
        stbir_resize_uint8_generic(src, sizes.from, sizes.from, 0, out, sizes.to, sizes.to, 0, 4,
                                   STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, filter, STBIR_COLORSPACE_LINEAR,
                                   nullptr);
        benchmark::DoNotOptimize(out);
        ::free(out);
    }
    countPixels(state, int64_t(sizes.to) * sizes.to);
    free(src);
}

void ToNormalMap(benchmark::State &state) {
    unsigned char *heights = randomBlock(size_t(PIXELS), 4);
    Image image;
    for (auto _ : state) {
        image.loadFromMemory(heights, SIZE, SIZE, FORMAT_I8, false, false);
        image.toNormalMap(true, true);
        benchmark::DoNotOptimize(image.getPixels());
    }
    countPixels(state, PIXELS);
    free(heights);
}

void ScalarToNormalMap(benchmark::State &state) {
    unsigned char *heights = randomBlock(size_t(PIXELS), 4);
    for (auto _ : state) {
        auto *out = static_cast<unsigned char *>(malloc(size_t(PIXELS) * 4));
        scalar::normalLevel(heights, out, SIZE, SIZE, 4, true);
        benchmark::DoNotOptimize(out);
        ::free(out);
    }
    countPixels(state, PIXELS);
    free(heights);
}

// The textbook normal map: a Sobel filter on wrapped rows and columns, the
// vector normalised with 1 / sqrtf and mapped to bytes, height in alpha.
void SobelToNormalMap(benchmark::State &state) {
    unsigned char *heights = randomBlock(size_t(PIXELS), 4);
    for (auto _ : state) {
        auto *out = static_cast<unsigned char *>(malloc(size_t(PIXELS) * 4));
        unsigned char *d = out;
        for (int y = 0; y < SIZE; y++) {
            const unsigned char *up = heights + size_t((y + SIZE - 1) % SIZE) * SIZE;
            const unsigned char *mid = heights + size_t(y) * SIZE, *down = heights + size_t((y + 1) % SIZE) * SIZE;
            for (int x = 0; x < SIZE; x++, d += 4) {
                int l = (x + SIZE - 1) % SIZE, r = (x + 1) % SIZE;
                float sx = float(2 * (mid[l] - mid[r]) + up[l] + down[l] - up[r] - down[r]);
                float sy = float(2 * (up[x] - down[x]) + up[l] + up[r] - down[l] - down[r]);
                float inv = 1.0f / sqrtf(sx * sx + sy * sy + 65536.0f);
                d[0] = uint8_t(127.5f + 127.5f * sx * inv);
                d[1] = uint8_t(127.5f + 127.5f * sy * inv);
                d[2] = uint8_t(127.5f + 127.5f * 256.0f * inv);
                d[3] = mid[x];
            }
        }
        benchmark::DoNotOptimize(out);
        ::free(out);
    }
    countPixels(state, PIXELS);
    free(heights);
}

// Collects the rates of every repetition by name and prints, per operation,
// the medians and the ratios to its scalar predecessor, its peer and memcpy.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred) continue;
            // The name without the suffixes repetitions and options add to it.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            for (const char *counter : {"items_per_second", "bytes_per_second"}) {
                auto it = run.counters.find(counter);
                if (it == run.counters.end()) continue;
                if (median) {
                    medians[name] = {it->second.value, size_t(run.iterations)};
                } else {
                    rates[name].push_back(it->second.value);
                }
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        struct Row {
            const char *name, *scalarName, *peerLabel, *peerName, *memcpyName;
            int outputBytes;
        } rows[] = {
            {"Decompress/DXT1", "ScalarDecompress/DXT1", "libsquish", "SquishDecompress/DXT1", "Memcpy/3145728", 3},
            {"Decompress/DXT5", "ScalarDecompress/DXT5", "libsquish", "SquishDecompress/DXT5", "Memcpy/4194304", 4},
            {"Decompress/ATI2", "ScalarDecompress/ATI2", "-", nullptr, "Memcpy/3145728", 3},
            {"CreateMipMaps/RGBA8", nullptr, "-", nullptr, "Memcpy/5592404", 4},
            {"Resize/Bilinear/1000/1024", "ScalarResize/Bilinear/1000/1024", "stb triangle",
             "StbResize/Bilinear/1000/1024", "Memcpy/4194304", 4},
            {"Resize/Bicubic/1000/1024", "ScalarResize/Bicubic/1000/1024", "stb Catmull-Rom",
             "StbResize/Bicubic/1000/1024", "Memcpy/4194304", 4},
            {"Resize/Bilinear/1024/1536", "ScalarResize/Bilinear/1024/1536", "stb triangle",
             "StbResize/Bilinear/1024/1536", "Memcpy/9437184", 4},
            {"Resize/Bicubic/1024/1536", "ScalarResize/Bicubic/1024/1536", "stb Catmull-Rom",
             "StbResize/Bicubic/1024/1536", "Memcpy/9437184", 4},
            {"ToNormalMap", "ScalarToNormalMap", "Sobel, 1/sqrtf", "SobelToNormalMap", "Memcpy/4194304", 4},
        };
        printf("\nMedians of %s; Mpix/s of output pixels, 1024x1024 unless the name gives the sizes.\n",
               repetitionsNote());
        printf("%-25s %8s %8s %9s  %-16s %8s %8s %9s\n", "operation", "Mpix/s", "scalar", "x scalar", "peer", "Mpix/s",
               "x peer", "x memcpy");
        for (const Row &r : rows) {
            double rate = median(r.name) / 1e6;
            // Left out by --benchmark_filter.
            if (rate == 0) continue;
            double before = r.scalarName ? median(r.scalarName) / 1e6 : 0;
            double peer = r.peerName ? median(r.peerName) / 1e6 : 0;
            double copy = median(r.memcpyName) / 1e6 / r.outputBytes;
            printf("%-25s %8.0f ", r.name, rate);
            printCell(before, "%8.0f ");
            printCell(before > 0 ? rate / before : 0, "%9.2f  ");
            printf("%-16s ", r.peerLabel);
            printCell(peer, "%8.0f ");
            printCell(peer > 0 ? rate / peer : 0, "%8.2f ");
            printCell(copy > 0 ? rate / copy : 0, "%9.3f");
            printf("\n");
        }
        printf("ATI2 has no peer: libsquish's two-channel (BC5) decoder gives wrong pixels, and the x libsquish\n"
               "column it had compared ours with libsquish decoding the same blocks as DXT5, which is other work.\n");
    }

private:
    const char *repetitionsNote() {
        size_t repetitions = 0;
        for (const auto &entry : rates) repetitions = std::max(repetitions, entry.second.size());
        for (const auto &entry : medians) repetitions = std::max(repetitions, entry.second.second);
        snprintf(note, sizeof note, "%zu repetition%s", repetitions, repetitions == 1 ? "" : "s");
        return note;
    }

    static void printCell(double value, const char *format) {
        if (value > 0) {
            printf(format, value);
        } else {
            // A dash as wide as the format's field.
            printf("%*s ", atoi(format + 1), "-");
        }
    }

    // From the repetitions, or from the aggregate when only that was reported.
    double median(const std::string &name) const {
        auto it = rates.find(name);
        if (it == rates.end() || it->second.empty()) {
            auto aggregate = medians.find(name);
            return aggregate == medians.end() ? 0 : aggregate->second.first;
        }
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> rates;
    // The median and the number of repetitions it was taken over.
    std::map<std::string, std::pair<double, size_t>> medians;
    char note[32];
};

} // namespace

#define RESIZE_SIZES Args({1000, 1024})->Args({1024, 1536})

BENCHMARK(Memcpy)->Arg(3145728)->Arg(4194304)->Arg(5592404)->Arg(9437184);
BENCHMARK_CAPTURE(Decompress, DXT1, FORMAT_DXT1);
BENCHMARK_CAPTURE(Decompress, DXT5, FORMAT_DXT5);
BENCHMARK_CAPTURE(Decompress, ATI2, FORMAT_ATI2);
BENCHMARK_CAPTURE(ScalarDecompress, DXT1, FORMAT_DXT1);
BENCHMARK_CAPTURE(ScalarDecompress, DXT5, FORMAT_DXT5);
BENCHMARK_CAPTURE(ScalarDecompress, ATI2, FORMAT_ATI2);
BENCHMARK_CAPTURE(SquishDecompress, DXT1, FORMAT_DXT1);
BENCHMARK_CAPTURE(SquishDecompress, DXT5, FORMAT_DXT5);
BENCHMARK(CreateMipMaps)->Name("CreateMipMaps/RGBA8");
BENCHMARK_CAPTURE(Resize, Bilinear, RESIZE_BILINEAR)->RESIZE_SIZES;
BENCHMARK_CAPTURE(Resize, Bicubic, RESIZE_BICUBIC)->RESIZE_SIZES;
BENCHMARK_CAPTURE(ScalarResize, Bilinear, RESIZE_BILINEAR)->RESIZE_SIZES;
BENCHMARK_CAPTURE(ScalarResize, Bicubic, RESIZE_BICUBIC)->RESIZE_SIZES;
BENCHMARK_CAPTURE(StbResize, Bilinear, STBIR_FILTER_TRIANGLE)->RESIZE_SIZES;
BENCHMARK_CAPTURE(StbResize, Bicubic, STBIR_FILTER_CATMULLROM)->RESIZE_SIZES;
BENCHMARK(ToNormalMap);
BENCHMARK(ScalarToNormalMap);
BENCHMARK(SobelToNormalMap);

int main(int argc, char **argv) {
    // Five interleaved repetitions unless the command line asks otherwise.
    std::vector<char *> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (char *arg : args) repetitionsGiven |= strncmp(arg, "--benchmark_repetitions", 23) == 0;
    char repetitions[] = "--benchmark_repetitions=5", interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!repetitionsGiven) {
        args.push_back(repetitions);
        args.push_back(interleave);
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
