/*
 * Writes frame times into a ring, overwriting the oldest once full.
 */
#include "framework/FrameTimeHistory.h"

void FrameTimeHistory::add(float seconds) {
    times[next] = seconds;
    next = (next + 1) % CAPACITY;
    if (count < CAPACITY) count++;
}
