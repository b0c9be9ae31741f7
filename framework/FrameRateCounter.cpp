#include "framework/FrameRateCounter.h"

#include <cmath>

FrameRateCounter::FrameRateCounter() : samples(), next(0) {}

float FrameRateCounter::addSample(float seconds) {
    // A zero frame time is an infinite rate, which is never selected below.
    samples[next] = seconds != 0.0f ? 1.0f / seconds : INFINITY;
    next = next + 1 >= SAMPLE_COUNT ? 0 : next + 1;

    float below = 0.0f, r = NO_FRAME_RATE;
    for (int pass = 0; pass < 8; pass++) {
        r = NO_FRAME_RATE;
        for (float s : samples) {
            if (s > below && s < r) r = s;
        }
        below = r;
    }
    return r;
}
