/*
 * Pins down the byte layout of a camera-path record and the rules for turning a buffer of them
 * into an array. The first test holds encodeDemoFrame and decodeDemoFrame against literal bytes,
 * so the later ones can build their input with the encoder. Those check that a trailing partial
 * record is dropped and that one NaN or infinity refuses the whole buffer.
 */
#include "framework/DemoFrame.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

TEST(DemoFrame, RecordsAreSixLittleEndianFloats) {
    unsigned char bytes[DEMO_FRAME_SIZE];
    encodeDemoFrame(DemoFrame{1.0f, -2.0f, 0.5f, 0.0f, 3.0f, -0.25f}, bytes);
    // Low byte first: 1.0f is 0x3f800000 and so 00 00 80 3f, -2.0f is 0xc0000000 and so 00 00 00
    // c0.
    const unsigned char expected[DEMO_FRAME_SIZE] = {
        0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0xc0, 0x00, 0x00, 0x00, 0x3f,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0xbe,
    };
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + DEMO_FRAME_SIZE),
              std::vector<unsigned char>(expected, expected + DEMO_FRAME_SIZE));
    DemoFrame back = decodeDemoFrame(bytes);
    EXPECT_EQ(back.y, -2.0f);
    EXPECT_EQ(back.wz, -0.25f);
}

TEST(DemoFrame, DecodesWholeRecordsOnly) {
    // 250 bytes are ten records of 24 and 10 bytes over, so sizes 250 and 240 both give 10.
    std::vector<unsigned char> data(250, 0);
    for (unsigned i = 0; i < 10; i++) encodeDemoFrame(DemoFrame{float(i), 0, 0, 0, 0, -float(i)}, &data[i * 24]);
    struct Case {
        size_t size;
        bool ok;
        unsigned count;
    } cases[] = {{250, true, 10}, {240, true, 10}, {24, true, 1}, {23, false, 0}, {0, false, 0}};
    for (const Case &c : cases) {
        // Starts as neither null nor zero, so a refusal passes only if the decoder itself resets
        // both outputs.
        DemoFrame *frames = reinterpret_cast<DemoFrame *>(1);
        unsigned count = 99;
        EXPECT_EQ(decodeDemoFrames(data.data(), c.size, frames, count), c.ok) << c.size;
        EXPECT_EQ(count, c.count) << c.size;
        if (c.ok) {
            EXPECT_EQ(frames[count - 1].x, float(count - 1));
            EXPECT_EQ(frames[count - 1].wz, -float(count - 1));
        } else {
            EXPECT_EQ(frames, nullptr);
        }
        // The caller owns the array; after a refusal the pointer is null, which free ignores.
        free(frames);
    }
}

TEST(DemoFrame, RecordsWithNaNOrInfinityAreRefused) {
    const float bad[] = {NAN, INFINITY, -INFINITY};
    for (int field = 0; field < 6; field++) {
        for (float value : bad) {
            // Three good records, the bad value in the last one.
            std::vector<unsigned char> data(3 * DEMO_FRAME_SIZE);
            for (unsigned i = 0; i < 3; i++) encodeDemoFrame(DemoFrame{1, 2, 3, 0.5f, 0.25f, 0}, &data[i * 24]);
            DemoFrame last{1, 2, 3, 0.5f, 0.25f, 0};
            (&last.x)[field] = value;
            encodeDemoFrame(last, &data[2 * DEMO_FRAME_SIZE]);
            DemoFrame *frames = reinterpret_cast<DemoFrame *>(1);
            unsigned count = 99, badRecord = 99;
            EXPECT_FALSE(decodeDemoFrames(data.data(), data.size(), frames, count, &badRecord))
                << field << " " << value;
            // Records are numbered from 1, which leaves 0 to mean that none was bad.
            EXPECT_EQ(badRecord, 3u);
            EXPECT_EQ(frames, nullptr);
            EXPECT_EQ(count, 0u);
        }
    }
    // The largest finite values are a camera path like any other.
    std::vector<unsigned char> data(DEMO_FRAME_SIZE);
    // Includes a negative zero and a subnormal, 1e-45f, which are finite too.
    encodeDemoFrame(DemoFrame{FLT_MAX, -FLT_MAX, FLT_MIN, 0, -0.0f, 1e-45f}, data.data());
    DemoFrame *frames;
    unsigned count, badRecord = 99;
    ASSERT_TRUE(decodeDemoFrames(data.data(), data.size(), frames, count, &badRecord));
    EXPECT_EQ(badRecord, 0u);
    EXPECT_EQ(frames[0].x, FLT_MAX);
    free(frames);
}

}  // namespace
