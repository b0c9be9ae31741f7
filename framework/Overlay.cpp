#include "framework/Application.h"
#include "framework/Config.h"
#include "framework/ConsoleHistory.h"
#include "framework/FrameRateCounter.h"
#include "framework/KeyNames.h"
#include "framework/MenuSystem.h"
#include "renderer/Renderer.h"

#include <climits>
#include <cstdio>

namespace {

// Lines of the current menu, centred, each shrunk to fit the width.
void drawMenu(Application &a) {
    const Menu *menu = a.menus->current;
    unsigned n = menu->items.getCount();
    if (n == 0) return;
    float h = 0.98f / static_cast<float>(n);
    if (h > 0.12f) h = 0.12f;
    float y = (1.0f - static_cast<float>(n) * h) / 2.0f;
    for (unsigned i = 0; i < n; i++) {
        const MenuItem *item = menu->items[i];
        float w = a.font.getStringWidth(item->text, -1);
        float c = w > 0.0f && 0.98f / w < 0.08f ? 0.98f / w : 0.08f;
        float green = item->marked ? 0.0f : 1.0f;
        float blue = static_cast<int>(i) == menu->selected ? 0.0f : 1.0f;
        a.drawText(item->text, (1.0f - c * w) / 2.0f, y, c, h, 1.0f, green, blue);
        y += h;
    }
}

// History above, newest at the bottom, then the input line with its cursor.
void drawConsole(Application &a) {
    // Eighteen lines fit between y 0.85 and 0, 0.05 apart; two fewer leave
    // the frame-rate counter clear.
    const int visibleLines = showFPS ? 16 : 18;
    int i = 0;
    for (const ConsoleHistoryNode *node = a.consoleHistory.last; node && i < visibleLines; node = node->prev, i++) {
        a.drawText(node->text.getString(), 0.0f, 0.85f - 0.05f * static_cast<float>(i), 0.035f, 0.05f, 1, 1, 1);
    }

    String input(">");
    input += a.consoleLine;
    a.drawText(input.getString(), 0.0f, 0.9f, 0.07f, 0.1f, 1, 1, 1);

    // The underscore spans the character under the cursor.
    unsigned under = a.consoleCursor + 1;
    float x = a.font.getStringWidth(input.getString(), static_cast<int>(under)) * 0.07f;
    float width = 0.07f;
    if (under < input.getLength()) {
        float underscore = a.font.getGlyph('_').advance;
        if (underscore > 0.0f) width = 0.07f * a.font.getGlyph(input.getString()[under]).advance / underscore;
    }
    a.drawText("_", x, 0.9f, width, 0.1f, 1, 1, 1);
}

// The name of a bound key, or nothing for a key without one.
const char *keyLabel(int code) {
    const char *name = getKeyName(code);
    return name ? name : "";
}

// Lines in the top right corner, each right-aligned: the application's state,
// the frame rate and frame time, a running recording or playback, the keys.
void drawLegend(Application &a, const String &state, float rate) {
    const float charWidth = 0.018f, charHeight = 0.035f;
    String lines[4];
    unsigned n = 0;
    lines[n++] = state;
    char timing[64] = "-- fps";
    // Past a billion frames a second (or without an estimate) the figure means nothing and may not fit an int.
    if (rate > 0.0f && rate < 1e9f) {
        snprintf(timing, sizeof(timing), "%d fps \xB7 %.1f ms", static_cast<int>(rate + 0.5f), 1000.0 / rate);
    }
    lines[n++] = timing;
    if (a.demoRecording || a.demoPlaying) {
        lines[n] = a.demoRecording ? "recording " : "playing ";
        lines[n++] += a.demoName;
    }
    lines[n++].appendFormat("%s menu \xB7 %s console \xB7 %s screenshot \xB7 Alt+Enter fullscreen", keyLabel(keyMenu),
                            keyLabel(keyConsole), keyLabel(keyScreenshot));
    for (unsigned i = 0; i < n; i++) {
        float width = a.font.getStringWidth(lines[i].getString(), -1) * charWidth;
        a.drawText(lines[i].getString(), 0.98f - width, 0.02f + charHeight * static_cast<float>(i), charWidth,
                   charHeight, 1, 1, 1);
    }
}

}  // namespace

String Application::describeState() const {
    return String();
}

float getFrameRate() {
    // Never reset: the ring carries over window re-creations and pauses of the display.
    static FrameRateCounter counter;
    return counter.addSample(frameTime);
}

void Application::drawGUI() {
    if (fontTexture == -1 || !renderer) return;
    if (!showFPS && !menuVisible && !consoleVisible) return;

    renderer->setTexture(0, fontTexture);
    renderer->setBlending(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, BLENDMODE_ADD);
    renderer->setDepthFunc(-1);
    renderer->setMask(MASK_COLOR);
    renderer->apply();

    if (showFPS) {
        // One sample per frame: the legend shows the same estimate.
        float estimate = getFrameRate();
        // Rounded to the nearest integer; 0 while there is no estimate yet.
        float rate = estimate + 0.5f;
        int shown = 0;
        if (rate < FrameRateCounter::NO_FRAME_RATE) {
            shown = rate < static_cast<float>(INT_MAX) ? static_cast<int>(rate) : INT_MAX;
        }
        char text[16];
        snprintf(text, sizeof(text), "%d", shown);
        drawText(text, 0.02f, 0.02f, 0.045f, 0.07f, 1, 1, 1);
        // The menu and the console cover the corner; the legend waits for them.
        String state = describeState();
        if (state.getLength() > 0 && !menuVisible && !consoleVisible) drawLegend(*this, state, estimate);
    }
    if (menuVisible) drawMenu(*this);
    if (consoleVisible) drawConsole(*this);
}
