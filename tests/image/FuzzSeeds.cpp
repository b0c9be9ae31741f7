// Writes small valid files of one format (SEED_EXTENSION) into the folder
// given as the first argument, as the starting corpus of its fuzz target.

#include "image/Image.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

void writeSeed(const std::string &name, const std::vector<unsigned char> &bytes) {
    FILE *f = fopen(name.c_str(), "wb");
    if (!f) return;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// A run-length TGA made by hand, since the writer stores raw pixels, and the
// same stored top row first.
void saveRunLengthTGA(const std::string &dir) {
    std::vector<unsigned char> file = {0, 0, 10};
    file.resize(18);
    file[12] = 6;  // width
    file[14] = 2;  // height
    file[16] = 24; // depth
    const unsigned char packets[] = {0x83, 1, 2, 3, 0x01, 4, 5, 6};
    file.insert(file.end(), packets, packets + sizeof packets);
    writeSeed(dir + "/rle.tga", file);
    file[17] = 0x20;
    writeSeed(dir + "/rle-top.tga", file);
}

void put32(std::vector<unsigned char> &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = uint8_t(v >> (8 * i));
}

// The BMP header forms other programs write and our writer does not: a
// 4 x 3 picture with an information header of headerSize bytes, the masks
// after a 40-byte header or inside a longer one, a short palette, and
// optionally stored top row first.
void saveBMPForm(const std::string &name, uint32_t headerSize, int bits, uint32_t compression,
                 const std::vector<uint32_t> &masks, uint32_t colours, bool topDown) {
    std::vector<unsigned char> f(14 + headerSize, 0);
    f[0] = 'B';
    f[1] = 'M';
    put32(f, 14, headerSize);
    if (headerSize == 12) {
        f[18] = 4;
        f[20] = 3;
        f[22] = 1;
        f[24] = uint8_t(bits);
    } else {
        put32(f, 18, 4);
        put32(f, 22, topDown ? uint32_t(-3) : 3);
        f[26] = 1;
        f[28] = uint8_t(bits);
        put32(f, 30, compression);
        put32(f, 46, colours);
        for (size_t i = 0; i < masks.size() && headerSize > 40; i++) put32(f, 54 + 4 * i, masks[i]);
    }
    for (size_t i = 0; i < masks.size() && headerSize == 40; i++) {
        f.resize(f.size() + 4);
        put32(f, f.size() - 4, masks[i]);
    }
    size_t entries = bits <= 8 ? (colours ? colours : size_t(1) << bits) : 0;
    size_t entrySize = headerSize == 12 ? 3 : 4;
    for (size_t i = 0; i < entries * entrySize; i++) f.push_back(uint8_t(i * 37));
    put32(f, 10, uint32_t(f.size()));
    size_t stride = ((4 * bits + 7) / 8 + 3) & ~size_t(3);
    for (size_t i = 0; i < 3 * stride; i++) f.push_back(uint8_t(i * 53 + 7));
    put32(f, 2, uint32_t(f.size()));
    writeSeed(name, f);
}

void saveBMPForms(const std::string &dir) {
    const std::vector<uint32_t> rgb565 = {0xF800, 0x07E0, 0x001F}, bgra = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    saveBMPForm(dir + "/v5-32.bmp", 124, 32, 3, bgra, 0, false);
    saveBMPForm(dir + "/v4-24.bmp", 108, 24, 0, {}, 0, true);
    saveBMPForm(dir + "/bitfields-565.bmp", 40, 16, 3, rgb565, 0, false);
    saveBMPForm(dir + "/v3-555.bmp", 56, 16, 0, {}, 0, true);
    saveBMPForm(dir + "/16-colours.bmp", 40, 8, 0, {}, 16, false);
    saveBMPForm(dir + "/4-bit.bmp", 124, 4, 0, {}, 0, false);
    saveBMPForm(dir + "/1-bit.bmp", 40, 1, 0, {}, 2, true);
    saveBMPForm(dir + "/core.bmp", 12, 8, 0, {}, 0, false);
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
    if (extension == ".bmp") saveBMPForms(dir);
    return written > 0 ? 0 : 1;
}
