#pragma once

// The frame times of the last few seconds, for the overlay's graph.
class FrameTimeHistory {
public:
    // At least SPAN seconds of frames up to 100 frames a second.
    static const unsigned CAPACITY = 512;
    // Seconds of history the graph shows.
    static constexpr float SPAN = 5.0f;

    // Records one frame time in seconds; the oldest drops out when full.
    void add(float seconds);
    unsigned getCount() const { return count; }
    // A recorded frame time by age: 0 is the newest.
    float get(unsigned age) const { return times[(next + CAPACITY - 1 - age) % CAPACITY]; }

private:
    float times[CAPACITY] = {};
    unsigned next = 0;   // the slot the next time goes into
    unsigned count = 0;
};
