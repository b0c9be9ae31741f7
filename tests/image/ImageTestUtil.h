#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// Helpers of the image tests: whole-file reads and writes and little-endian
// fields for hand-made file fixtures (the private folder is TempDir's).

using Bytes = std::vector<unsigned char>;

inline bool writeBytes(const std::string &fileName, const Bytes &bytes) {
    FILE *f = fopen(fileName.c_str(), "wb");
    if (!f) return false;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    return true;
}

inline Bytes readBytes(const std::string &fileName) {
    Bytes bytes;
    FILE *f = fopen(fileName.c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back(uint8_t(c));
    fclose(f);
    return bytes;
}

inline bool fileExists(const std::string &fileName) { return std::filesystem::exists(fileName); }

inline void put16(Bytes &b, size_t offset, uint32_t v) {
    b[offset] = uint8_t(v);
    b[offset + 1] = uint8_t(v >> 8);
}

inline void put32(Bytes &b, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; i++) b[offset + i] = uint8_t(v >> (8 * i));
}

inline uint32_t get16(const Bytes &b, size_t offset) { return b[offset] | b[offset + 1] << 8; }

inline uint32_t get32(const Bytes &b, size_t offset) {
    return b[offset] | b[offset + 1] << 8 | b[offset + 2] << 16 | uint32_t(b[offset + 3]) << 24;
}

inline void append(Bytes &b, const Bytes &more) { b.insert(b.end(), more.begin(), more.end()); }

inline Bytes truncated(Bytes b, size_t n) {
    b.resize(n);
    return b;
}

// Deterministic pseudo-random bytes.
inline Bytes randomBytes(size_t n, uint32_t seed) {
    Bytes b(n);
    for (auto &v : b) {
        seed = seed * 1664525u + 1013904223u;
        v = uint8_t(seed >> 24);
    }
    return b;
}

// A malloc'd copy, for Image::loadFromMemory with ownership.
inline unsigned char *mallocCopy(const Bytes &b, size_t size = 0) {
    if (size < b.size()) size = b.size();
    auto *p = static_cast<unsigned char *>(malloc(size ? size : 1));
    std::copy(b.begin(), b.end(), p);
    return p;
}

inline Bytes levelBytes(const unsigned char *p, size_t n) { return Bytes(p, p + n); }

// A wire fence of size x size texels with alpha last in each of channels
// (2 or 4) bytes: diagonal wires two texels wide every 11 texels each way,
// with a soft edge of half alpha, over a colour ramp. The period does not
// divide the level sizes, so a plain box filter blurs the wires into grey.
inline Bytes fenceMask(int size, int channels) {
    Bytes p;
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            int u = (x + y) % 11, v = (x - y + 11 * size) % 11;
            int alpha = (u < 2 || v < 2) ? 255 : (u == 2 || v == 2) ? 128 : 0;
            if (channels == 4) append(p, {uint8_t(x * 2), uint8_t(y * 2), uint8_t(x + y)});
            else p.push_back(uint8_t(x + y));
            p.push_back(uint8_t(alpha));
        }
    }
    return p;
}
