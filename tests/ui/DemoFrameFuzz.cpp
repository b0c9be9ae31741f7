#include "framework/DemoFrame.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool finite(const DemoFrame &f) {
    return std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z) && std::isfinite(f.wx) &&
           std::isfinite(f.wy) && std::isfinite(f.wz);
}

}  // namespace

// Decodes any bytes as a camera-path file and touches every record it gives:
// a path is refused only when it holds no whole record or a record that is
// not finite, and what is accepted is finite throughout.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    DemoFrame *frames = nullptr;
    unsigned count = 0;
    if (decodeDemoFrames(data, size, frames, count)) {
        if (count != size / DEMO_FRAME_SIZE) abort();
        for (unsigned i = 0; i < count; i++) {
            if (!finite(frames[i])) abort();
        }
        unsigned char bytes[DEMO_FRAME_SIZE];
        encodeDemoFrame(frames[count - 1], bytes);
        free(frames);
        return 0;
    }
    if (frames || count) abort();
    bool anyNonFinite = false;
    for (size_t at = 0; at + DEMO_FRAME_SIZE <= size; at += DEMO_FRAME_SIZE) {
        if (!finite(decodeDemoFrame(data + at))) anyNonFinite = true;
    }
    if (size >= DEMO_FRAME_SIZE && !anyNonFinite) abort();
    return 0;
}
