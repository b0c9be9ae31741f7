#include "framework/Application.h"

#include "foundation/Array.h"
#include "framework/Config.h"
#include "framework/ConsoleHistory.h"
#include "framework/FrameRateCounter.h"
#include "framework/MenuSystem.h"
#include "framework/TextRows.h"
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

// History above, newest at the bottom, then the input line with its
// cursor. A line wider than the window goes on in the rows below it: the
// history's broken at blanks, the input's anywhere, so that the cursor has
// a place under every character.
void drawConsole(Application &a) {
    const float historyWidth = 0.035f, historyHeight = 0.05f, inputWidth = 0.07f, inputHeight = 0.1f;
    String input(">");
    input += a.consoleLine;
    // At the end of the line the cursor takes a blank's room, in the next row if the last is full.
    const unsigned under = a.consoleCursor + 1;
    String spaced(input);
    if (under >= input.getLength()) spaced += " ";
    Array<TextRow> inputRows;
    wrapText(a.font, spaced.getString(), spaced.getLength(), inputWidth, 1.0f, false, inputRows);
    const unsigned nInputRows = inputRows.getCount();
    const float inputTop = 0.9f - inputHeight * float(nInputRows - 1);

    // Eighteen rows fit between y 0.85 and 0, 0.05 apart; two fewer leave
    // the frame-rate counter clear, and two fewer for each further row of input.
    const int visibleRows = (showFPS ? 16 : 18) - 2 * int(nInputRows - 1);
    Array<TextRow> rows;
    int shown = 0;
    for (const ConsoleHistoryNode *node = a.consoleHistory.last; node && shown < visibleRows; node = node->prev) {
        wrapText(a.font, node->text.getString(), node->text.getLength(), historyWidth, 1.0f, true, rows);
        for (unsigned r = rows.getCount(); r-- > 0 && shown < visibleRows; shown++) {
            const String row(node->text.getString() + rows[r].start, rows[r].length);
            a.drawText(row.getString(), 0.0f, inputTop - 0.05f - historyHeight * float(shown), historyWidth,
                       historyHeight, 1, 1, 1);
        }
    }

    for (unsigned r = 0; r < nInputRows; r++) {
        const unsigned start = inputRows[r].start, end = start + inputRows[r].length;
        const String row(input.getString() + start, (end < input.getLength() ? end : input.getLength()) - start);
        a.drawText(row.getString(), 0.0f, inputTop + inputHeight * float(r), inputWidth, inputHeight, 1, 1, 1);
    }
    // The underscore spans the character under the cursor, in the row that holds it.
    unsigned cursorRow = 0;
    while (cursorRow + 1 < nInputRows && inputRows[cursorRow + 1].start <= under) cursorRow++;
    const unsigned rowStart = inputRows[cursorRow].start;
    const float x =
        a.font.getStringWidth(input.getString() + rowStart, static_cast<int>(under - rowStart)) * inputWidth;
    float width = inputWidth;
    if (under < input.getLength()) {
        float underscore = a.font.getGlyph('_').advance;
        if (underscore > 0.0f) width = inputWidth * a.font.getGlyph(input.getString()[under]).advance / underscore;
    }
    a.drawText("_", x, inputTop + inputHeight * float(cursorRow), width, inputHeight, 1, 1, 1);
}

// The legend, left-aligned: the application's state and its cost, a
// running recording or playback, then every key binding by the key it is
// bound to now, below the frame-rate counter; in the application's bar,
// beside the counter, the state alone, which then says what the keys do.
void drawLegend(Application &a, const String &state) {
    String running;
    if (a.demoRecording || a.demoPlaying) {
        running = a.demoRecording ? "recording " : "playing ";
        running += a.demoName;
    }
    if (a.overlayBar() > 0) {
        // The bar has no line to spare: the run joins the first one.
        String text(state);
        if (running.getLength() > 0) {
            unsigned end = text.getLength();
            text.find('\n', 0, &end);
            String joined(" \xB7 ");
            joined += running;
            text.insert(end, joined.getString(), joined.getLength());
        }
        a.drawText(text.getString(), 0.13f, 0.015f, 0.015f, 0.03f, 1, 1, 1);
        return;
    }
    String text(state);
    if (running.getLength() > 0) {
        text += "\n";
        text += running;
    }
    Array<KeyHelp> keys;
    a.listKeys(keys);
    text += "\n";
    text += describeKeyTable(keys);
    // Below the counter, which is 0.07 high at y 0.02; drawText starts each line at x again.
    a.drawText(text.getString(), 0.02f, 0.11f, 0.018f, 0.035f, 1, 1, 1);
}

// The frame times of the last FrameTimeHistory::SPAN seconds in the bottom
// right corner, newest at the right, under a scale in milliseconds whose
// top is the first of 10, 20, 50, 100, ... ms above the slowest frame
// shown; in the application's bar, at its right end.
void drawFrameGraph(Application &a) {
    const float bar = a.overlayBar();
    const float left = bar > 0 ? 0.64f : 0.56f, right = 0.98f;
    const float top = bar > 0 ? 0.045f : 0.70f, bottom = bar > 0 ? bar - 0.012f : 0.95f;
    const float charWidth = 0.018f, charHeight = 0.035f;
    const FrameTimeHistory &history = a.frameTimes;
    unsigned n = 0;
    float age = 0, slowest = 0;
    while (n < history.getCount() && age + history.get(n) <= FrameTimeHistory::SPAN) {
        age += history.get(n);
        if (history.get(n) > slowest) slowest = history.get(n);
        n++;
    }
    float scale = 10;
    for (int step = 0; scale < slowest * 1000.0f; step++) scale *= step % 3 == 1 ? 2.5f : 2.0f;

    // The box, with a line at half the scale.
    const float box[] = {left, top, right, top, right, top, right, bottom, right, bottom, left, bottom,
                         left, bottom, left, top, left, (top + bottom) / 2, right, (top + bottom) / 2};
    a.drawLines(box, 10, 0.5f, 0.5f, 0.5f);
    // Each frame a step as long as it took, at the height of its time.
    Array<float> points;
    auto segment = [&points](float x0, float y0, float x1, float y1) {
        points.add(x0);
        points.add(y0);
        points.add(x1);
        points.add(y1);
    };
    age = 0;
    float previousX = right, previousY = 0;
    for (unsigned i = 0; i < n; i++) {
        float x0 = right - (right - left) * age / FrameTimeHistory::SPAN;
        age += history.get(i);
        float x1 = right - (right - left) * age / FrameTimeHistory::SPAN;
        float y = bottom - (bottom - top) * history.get(i) * 1000.0f / scale;
        if (i > 0) segment(previousX, previousY, x0, y);
        segment(x0, y, x1, y);
        previousX = x1;
        previousY = y;
    }
    if (points.getCount() > 0) a.drawLines(points.getArray(), points.getCount() / 2, 0.3f, 1.0f, 0.3f);

    char label[32];
    snprintf(label, sizeof(label), "%g ms", static_cast<double>(scale));
    a.drawText(label, left, top - charHeight, charWidth, charHeight, 1, 1, 1);
    snprintf(label, sizeof(label), "%g ms", static_cast<double>(scale) / 2);
    a.drawText(label, left + 0.005f, (top + bottom) / 2, charWidth, charHeight, 0.7f, 0.7f, 0.7f);
    snprintf(label, sizeof(label), "frame time, last %g s", static_cast<double>(FrameTimeHistory::SPAN));
    float width = a.font.getStringWidth(label, -1) * charWidth;
    a.drawText(label, right - width, top - charHeight, charWidth, charHeight, 1, 1, 1);
}

}  // namespace

String Application::describeState() const {
    return String();
}

float Application::overlayBar() const {
    return 0;
}

void Application::applyOverlayState() {
    renderer->setTexture(0, fontTexture);
    renderer->setBlending(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, BLENDMODE_ADD);
    renderer->setDepthFunc(-1);
    renderer->setMask(MASK_COLOR);
    renderer->apply();
}

float getFrameRate() {
    // Never reset: the ring carries over window re-creations and pauses of the display.
    static FrameRateCounter counter;
    return counter.addSample(frameTime);
}

void Application::drawGUI() {
    // Kept while hidden, so the graph shows the last seconds the moment it is turned on.
    frameTimes.add(frameTime);
    if (fontTexture == -1 || !renderer) return;
    // The menu and the console cover the corners; the legend and the graph wait for them.
    const bool covered = menuVisible || consoleVisible;
    const bool graph = frameGraphVisible && !covered;
    if (!showFPS && !covered && !graph) return;

    applyOverlayState();

    if (showFPS) {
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
        String state = describeState();
        if (state.getLength() > 0 && !covered) drawLegend(*this, state);
    }
    if (graph) drawFrameGraph(*this);
    if (menuVisible) drawMenu(*this);
    if (consoleVisible) drawConsole(*this);
}
