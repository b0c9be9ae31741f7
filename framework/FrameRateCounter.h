#pragma once

// A frame-rate estimate robust to single slow or fast frames: the eighth
// smallest distinct rate among the last 15 frames, their median when all
// differ. Until eight distinct positive rates exist it gives NO_FRAME_RATE.
class FrameRateCounter {
public:
    static constexpr float NO_FRAME_RATE = 1e30f;
    static const int SAMPLE_COUNT = 15;

    FrameRateCounter();

    // Records the rate of one frame of frameTime seconds and gives the estimate.
    float addSample(float frameTime);

private:
    float samples[SAMPLE_COUNT];
    int next;  // slot written by the next sample
};

// The overlay's counter: records one sample of the global frameTime.
float getFrameRate();
