#pragma once

#include <cstdint>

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
