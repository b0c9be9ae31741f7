// Writes small valid files of one format (SEED_EXTENSION) into the folder
// given as the first argument, as the starting corpus of its fuzz target.

#include "image/Image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

unsigned char *pattern(size_t n, unsigned seed) {
    auto *p = static_cast<unsigned char *>(malloc(n ? n : 1));
    for (size_t i = 0; i < n; i++) {
        seed = seed * 1664525u + 1013904223u;
        // Runs of equal bytes, so that run-length writers make runs.
        p[i] = uint8_t((seed >> 28) * 17);
    }
    return p;
}

bool save(const std::string &dir, int number, int width, int height, FORMAT format, bool chain) {
    Image sizing;
    sizing.loadFromMemory(nullptr, width, height, format, true, chain);
    unsigned size = sizing.getMipMappedSize(0, sizing.getMipMapCount());
    Image image;
    image.loadFromMemory(pattern(size, unsigned(number)), width, height, format, true, chain);
    std::string name = dir + "/seed" + std::to_string(number) + SEED_EXTENSION;
    return image.saveImage(name.c_str(), true);
}

// A run-length TGA made by hand, since the writer stores raw pixels.
void saveRunLengthTGA(const std::string &dir) {
    unsigned char file[18 + 8] = {0, 0, 10};
    file[12] = 6;  // width
    file[14] = 2;  // height
    file[16] = 24; // depth
    const unsigned char packets[] = {0x83, 1, 2, 3, 0x01, 4, 5, 6};
    memcpy(file + 18, packets, sizeof packets);
    FILE *f = fopen((dir + "/rle.tga").c_str(), "wb");
    if (!f) return;
    fwrite(file, 1, sizeof file, f);
    fclose(f);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    const std::string extension = SEED_EXTENSION;
    struct Seed {
        int width, height;
        FORMAT format;
        bool chain;
    } seeds[] = {
        {8, 8, FORMAT_I8, false},     {5, 3, FORMAT_RGB8, false},  {4, 4, FORMAT_RGBA8, true},
        {7, 2, FORMAT_RGBA8, false},  {8, 4, FORMAT_IA8, true},    {8, 8, FORMAT_DXT1, true},
        {4, 4, FORMAT_DXT3, false},   {8, 8, FORMAT_DXT5, true},   {4, 8, FORMAT_ATI2, true},
        {4, 4, FORMAT_RGB565, false},
    };
    int written = 0;
    for (const Seed &s : seeds) {
        if (save(dir, written, s.width, s.height, s.format, s.chain)) written++;
    }
    if (extension == ".tga") saveRunLengthTGA(dir);
    return written > 0 ? 0 : 1;
}
