/*
 * Reads the system's monotonic clock as one 64-bit nanosecond count, untouched by wall-clock
 * changes.
 */
#include "platform/Platform.h"

#include <ctime>

namespace platform {

uint64_t ticks()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec;
}

uint64_t tickFrequency()
{
    return 1000000000u;
}

}  // namespace platform
