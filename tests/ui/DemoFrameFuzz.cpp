#include "framework/DemoFrame.h"

#include <cstdint>
#include <cstdlib>

// Decodes any bytes as a camera-path file and touches every record it gives.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    DemoFrame *frames = nullptr;
    unsigned count = 0;
    if (decodeDemoFrames(data, size, frames, count)) {
        if (count != size / DEMO_FRAME_SIZE) abort();
        volatile float sum = 0;
        for (unsigned i = 0; i < count; i++) sum = sum + frames[i].x + frames[i].wz;
        unsigned char bytes[DEMO_FRAME_SIZE];
        encodeDemoFrame(frames[count - 1], bytes);
        free(frames);
    } else if (frames || count || size >= DEMO_FRAME_SIZE) {
        abort();
    }
    return 0;
}
