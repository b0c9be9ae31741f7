#include "framework/FrameRateCounter.h"

#include <gtest/gtest.h>

namespace {

// Feeds frame rates (as frame times) and gives the last estimate.
float feed(FrameRateCounter &counter, std::initializer_list<float> rates) {
    float r = 0;
    for (float rate : rates) r = counter.addSample(1.0f / rate);
    return r;
}

TEST(FrameRateCounter, NoEstimateUntilEightDistinctRates) {
    FrameRateCounter c;
    for (int i = 1; i <= 7; i++) EXPECT_EQ(c.addSample(1.0f / (10.0f * i)), FrameRateCounter::NO_FRAME_RATE) << i;
    EXPECT_FLOAT_EQ(c.addSample(1.0f / 80.0f), 80.0f);
}

TEST(FrameRateCounter, MedianOfFifteenDistinctRates) {
    FrameRateCounter c;
    // Order does not matter: the estimate is an order statistic.
    EXPECT_FLOAT_EQ(feed(c, {150, 10, 140, 20, 130, 30, 120, 40, 110, 50, 100, 60, 90, 70, 80}), 80.0f);
    // The ring forgets the oldest: sixteen samples of which 150 dropped out.
    EXPECT_FLOAT_EQ(feed(c, {5}), 70.0f);
}

TEST(FrameRateCounter, RepeatedRatesAndZeroFrameTimesGiveNoEstimate) {
    FrameRateCounter c;
    EXPECT_EQ(feed(c, {60, 60, 60, 60, 61, 61, 62, 63, 64, 65, 60, 60, 60, 60, 60}), FrameRateCounter::NO_FRAME_RATE);
    FrameRateCounter z;
    for (int i = 0; i < 15; i++) EXPECT_EQ(z.addSample(0.0f), FrameRateCounter::NO_FRAME_RATE);
}

}  // namespace
