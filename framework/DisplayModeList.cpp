/*
 * Enumerates the platform's display modes, sorts them by pixel count and picks the one nearest to
 * a request. The constructor fills two lists in step: modes is then sorted, filtered and thinned,
 * while deviceModes stays in enumeration order, and deviceModeIndex links an entry of the first to
 * its record in the second. A request runs from setClosestMode through closestMode and
 * modeDistance to setMode, which follows that link to the platform's own record.
 */
#include "framework/DisplayModeList.h"

namespace {

uint32_t difference(int32_t a, int32_t b) {
    // Widened before subtracting: two int32_t values can lie up to 4294967295 apart, which
    // overflows int32_t but fits the uint32_t result.
    int64_t d = static_cast<int64_t>(a) - b;
    return static_cast<uint32_t>(d < 0 ? -d : d);
}

int64_t pixelCount(const DisplayMode &m) {
    return static_cast<int64_t>(m.width) * m.height;
}

}  // namespace

DisplayModeList::DisplayModeList() : deviceModeCount(0) {
    platform::DisplayMode record;
    for (int i = 0; platform::getDisplayMode(i, record); i++) {
        // i is also the position that record takes in deviceModes, which is what lets setMode find
        // it after sorting.
        modes.add(DisplayMode{record.width, record.height, record.bitsPerPixel, record.refreshRate, i});
        deviceModes.add(record);
    }
    deviceModeCount = static_cast<int32_t>(deviceModes.getCount());

    // Bubble sort: stable, so equal pixel counts keep their enumeration order.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (unsigned i = 1; i < modes.getCount(); i++) {
            // Strictly greater: swapping equal neighbours would set swapped on every pass and the
            // loop would not end.
            if (pixelCount(modes[i - 1]) > pixelCount(modes[i])) {
                DisplayMode t = modes[i - 1];
                modes[i - 1] = modes[i];
                modes[i] = t;
                swapped = true;
            }
        }
    }
}

void DisplayModeList::filterModes(int minWidth, int minHeight, int minBits, int maxWidth, int maxHeight,
                                  int maxBits, int minRefresh, int maxRefresh) {
    unsigned i = 0;
    while (i < modes.getCount()) {
        const DisplayMode &m = modes[i];
        bool keep = m.width >= minWidth && m.width <= maxWidth && m.height >= minHeight && m.height <= maxHeight &&
                    m.bitsPerPixel >= minBits && m.bitsPerPixel <= maxBits && m.refreshRate >= minRefresh &&
                    m.refreshRate <= maxRefresh;
        if (keep) {
            i++;
        } else {
            // i stays where it is, so the entry that now has this index is tested next.
            modes.remove(i);
        }
    }
}

void DisplayModeList::thinRefreshRates(int target) {
    unsigned start = 0;
    while (start < modes.getCount()) {
        int32_t width = modes[start].width, height = modes[start].height;
        unsigned end = start;
        int32_t best = modes[start].refreshRate;
        while (end < modes.getCount() && modes[end].width == width && modes[end].height == height) {
            // With target 85, rates of 60, 75 and 100 are 25, 10 and 15 away, so 75 becomes best.
            // Only a strictly closer rate replaces it.
            if (difference(modes[end].refreshRate, target) < difference(best, target)) best = modes[end].refreshRate;
            end++;
        }
        // Second pass over the same run: end shrinks with each removal so that it still marks the
        // run's end. Several entries with the best rate, such as different bit depths, all stay.
        for (unsigned i = start; i < end;) {
            if (modes[i].refreshRate != best) {
                modes.remove(i);
                end--;
            } else {
                i++;
            }
        }
        start = end;
    }
}

// For a request of 1280x960, 32 bits, 85 Hz, a 1280x1024 mode with 32 bits at 60 Hz scores 64 *
// 256 + 25 = 16409.
uint32_t DisplayModeList::modeDistance(const DisplayMode &mode, int width, int height, int bits, int refreshRate) {
    return ((difference(mode.bitsPerPixel, bits) * 256u + difference(mode.height, height) +
             difference(mode.width, width)) *
            256u) +
           difference(mode.refreshRate, refreshRate);
}

int DisplayModeList::closestMode(int width, int height, int bits, int refreshRate) const {
    int best = -1;
    uint32_t bestDistance = 0;
    for (unsigned i = 0; i < modes.getCount(); i++) {
        uint32_t d = modeDistance(modes[i], width, height, bits, refreshRate);
        // The first mode is taken whatever its distance; after that a tie keeps the lower index.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

bool DisplayModeList::setClosestMode(int width, int height, int bits, int refreshRate) {
    int index = closestMode(width, height, bits, refreshRate);
    // The -1 of an empty list has to be caught before the cast, which would turn it into a huge
    // index.
    return index >= 0 && setMode(static_cast<unsigned>(index));
}

bool DisplayModeList::setMode(unsigned index) {
    if (index >= modes.getCount()) return false;
    unsigned record = static_cast<unsigned>(modes[index].deviceModeIndex);
    if (record >= deviceModes.getCount()) return false;
    return platform::setFullscreenMode(deviceModes[record]);
}

bool DisplayModeList::restore() {
    return platform::restoreDisplayMode();
}
