#pragma once

#include <cstdint>
#include <cstring>

// Little-endian fields of file headers.
inline uint32_t readLE16(const unsigned char *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
inline uint32_t readLE32(const unsigned char *p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void writeLE16(unsigned char *p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void writeLE32(unsigned char *p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// A FourCC as a 32-bit value, first character in the low byte.
constexpr uint32_t fourCC(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

// Exchanges the first and third byte of each of n pixels of c bytes.
inline void swapRedBlue(unsigned char *p, uint64_t n, int c) {
    for (uint64_t i = 0; i < n; i++, p += c) {
        unsigned char t = p[0];
        p[0] = p[2];
        p[2] = t;
    }
}

// Writes n pixels of C bytes (3 or 4) from words laid out like them, byte 0
// first; when C is 3, byte 3 of each word must be 0, so that four words pack
// into twelve bytes. The words are read one at a time, as they were stored,
// so that each load is served from the store in front of it.
template <int C>
inline void wordsToPixels(const uint32_t *words, unsigned char *dst, int n) {
    int i = 0;
    if (C == 3) {
        for (; i + 4 <= n; i += 4) {
            uint64_t first = uint64_t(words[i]) | uint64_t(words[i + 1]) << 24 | uint64_t(words[i + 2]) << 48;
            uint32_t last = words[i + 2] >> 16 | words[i + 3] << 8;
            memcpy(dst + 3 * i, &first, 8);
            memcpy(dst + 3 * i + 8, &last, 4);
        }
    }
    for (; i < n; i++) memcpy(dst + C * i, words + i, C);
}
