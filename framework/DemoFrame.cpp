/*
 * Converts camera frames to and from their 24-byte file records, and a whole file's bytes into an
 * array of frames. Bytes are placed by shifts, so the format does not depend on the machine's byte
 * order. One non-finite value rejects the whole file.
 */
#include "framework/DemoFrame.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void putFloat(float f, unsigned char *p) {
    uint32_t u;
    // The bits are taken over unchanged: 1.0f is 0x3F800000 and is stored as 00 00 80 3F.
    memcpy(&u, &f, 4);
    p[0] = static_cast<unsigned char>(u);
    p[1] = static_cast<unsigned char>(u >> 8);
    p[2] = static_cast<unsigned char>(u >> 16);
    p[3] = static_cast<unsigned char>(u >> 24);
}

float getFloat(const unsigned char *p) {
    // Each byte is widened before its shift: 128 or more shifted by 24 would not fit a signed int.
    uint32_t u = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                 static_cast<uint32_t>(p[3]) << 24;
    float f;
    memcpy(&f, &u, 4);
    return f;
}

}  // namespace

void encodeDemoFrame(const DemoFrame &frame, unsigned char *bytes) {
    putFloat(frame.x, bytes);
    putFloat(frame.y, bytes + 4);
    putFloat(frame.z, bytes + 8);
    putFloat(frame.wx, bytes + 12);
    putFloat(frame.wy, bytes + 16);
    putFloat(frame.wz, bytes + 20);
}

DemoFrame decodeDemoFrame(const unsigned char *bytes) {
    return DemoFrame{getFloat(bytes),      getFloat(bytes + 4),  getFloat(bytes + 8),
                     getFloat(bytes + 12), getFloat(bytes + 16), getFloat(bytes + 20)};
}

bool decodeDemoFrames(const unsigned char *data, size_t size, DemoFrame *&frames, unsigned &count,
                      unsigned *badRecord) {
    frames = nullptr;
    count = 0;
    if (badRecord) *badRecord = 0;
    size_t n = size / DEMO_FRAME_SIZE;
    // 50 bytes hold two records, 23 hold none. The upper bound keeps the array's size within 32
    // bits, and with it count.
    if (n == 0 || n > UINT32_MAX / sizeof(DemoFrame)) return false;
    DemoFrame *out = static_cast<DemoFrame *>(malloc(n * sizeof(DemoFrame)));
    if (!out) return false;
    for (size_t i = 0; i < n; i++) {
        out[i] = decodeDemoFrame(data + i * DEMO_FRAME_SIZE);
        // A camera sent to NaN or infinity stays there after the playback.
        const DemoFrame &f = out[i];
        if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.z) || !std::isfinite(f.wx) ||
            !std::isfinite(f.wy) || !std::isfinite(f.wz)) {
            if (badRecord) *badRecord = static_cast<unsigned>(i + 1);
            free(out);
            return false;
        }
    }
    // Handed out only once every record has passed; a failure leaves null and 0.
    frames = out;
    count = static_cast<unsigned>(n);
    return true;
}
