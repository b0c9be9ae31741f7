#pragma once

#include "foundation/Array.h"
#include "platform/Platform.h"

#include <cstdint>

// A usable fullscreen mode and the enumerated record it came from.
struct DisplayMode {
    int32_t width;            // pixels
    int32_t height;           // pixels
    int32_t bitsPerPixel;     // storage bits per pixel
    int32_t refreshRate;      // Hz, 0 when unknown
    int32_t deviceModeIndex;  // enumeration number of the record in deviceModes
};

// The primary display's modes, sorted by pixel count. Filtering removes
// entries of modes only: every enumerated record stays in deviceModes, so a
// chosen mode goes back to the platform exactly as it was enumerated.
class DisplayModeList {
public:
    // Enumerates the platform's modes and sorts them by width x height,
    // keeping the enumeration order of equal pixel counts.
    DisplayModeList();
    DisplayModeList(const DisplayModeList &) = delete;
    DisplayModeList &operator=(const DisplayModeList &) = delete;

    // Removes every mode outside any of the inclusive ranges.
    void filterModes(int minWidth, int minHeight, int minBits, int maxWidth, int maxHeight, int maxBits,
                     int minRefresh, int maxRefresh);
    // Keeps, per resolution, only the refresh rate closest to target (the
    // first enumerated wins a tie).
    void thinRefreshRates(int target);
    // Weighs bits by 65536, a pixel of width or height by 256, a Hz by 1.
    static uint32_t modeDistance(const DisplayMode &mode, int width, int height, int bits, int refreshRate);
    // Index of the first mode nearest to the request; -1 in an empty list.
    int closestMode(int width, int height, int bits, int refreshRate) const;
    bool setClosestMode(int width, int height, int bits, int refreshRate);
    // Hands mode index to the platform for the next fullscreen window.
    bool setMode(unsigned index);
    // Back to the desktop mode.
    bool restore();

    unsigned getModeCount() const { return modes.getCount(); }
    const DisplayMode &getMode(unsigned index) const { return modes[index]; }

    Array<DisplayMode> modes;
    int32_t deviceModeCount;
    Array<platform::DisplayMode> deviceModes;
};
