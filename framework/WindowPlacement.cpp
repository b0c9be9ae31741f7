/*
 * Chooses the rectangle for the next windowed window and edits the saved edges behind it.
 * windowedRectangle tests those edges against largestDisplayMode and falls back to a default;
 * setWindowedSize applies the same corner test, nearOrigin, so a corner it leaves passes there
 * too.
 */
#include "framework/WindowPlacement.h"

#include "framework/Config.h"
#include "platform/Platform.h"

#include <cstdint>

void largestDisplayMode(int64_t &width, int64_t &height)
{
    width = height = 0;
    platform::DisplayMode mode;
    for (int i = 0; platform::getDisplayMode(i, mode); i++) {
        // Each maximum is taken on its own: modes 1920x1080 and 1280x1440 give 1920x1440.
        if (mode.width > width) width = mode.width;
        if (mode.height > height) height = mode.height;
    }
    if (width <= 0 || height <= 0) width = height = windowLimit;
}

namespace {

bool fits(int64_t size, int64_t limit)
{
    // windowLimit still caps the side when the display reports a larger mode.
    return size > 0 && size <= limit && size <= windowLimit;
}

bool nearOrigin(int64_t position)
{
    return position >= -windowLimit && position <= windowLimit;
}

}  // namespace

void windowedRectangle(int &left, int &top, int &width, int &height)
{
    // In 64 bits: the saved values are any ints, and their differences need not fit one.
    const int64_t w = static_cast<int64_t>(windowedRight) - windowedLeft;
    const int64_t h = static_cast<int64_t>(windowedBottom) - windowedTop;
    int64_t displayWidth, displayHeight;
    largestDisplayMode(displayWidth, displayHeight);
    if (fits(w, displayWidth) && fits(h, displayHeight) && nearOrigin(windowedLeft) && nearOrigin(windowedTop)) {
        left = windowedLeft;
        top = windowedTop;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return;
    }
    left = top = 0;
    width = displayWidth < 800 ? static_cast<int>(displayWidth) : 800;
    height = displayHeight < 600 ? static_cast<int>(displayHeight) : 600;
}

void setWindowedSize(int width, int height)
{
    if (!nearOrigin(windowedLeft)) windowedLeft = 0;
    if (!nearOrigin(windowedTop)) windowedTop = 0;
    // With the corner within 16384 of zero and sides up to 16384, these sums stay within 32768.
    windowedRight = windowedLeft + width;
    windowedBottom = windowedTop + height;
}
