/*
 * Edits the console's input line, runs it on Enter and keeps two linked lists of lines: the
 * commands entered and the output shown. Characters come in through onChar and other keys through
 * onConsoleKey; both keep consoleCursor between 0 and the line's length. recalledCommand points at
 * a node of commandHistory while Up and Down step through it, and is null when no entry is
 * recalled.
 */
#include "framework/Application.h"
#include "framework/ConsoleHistory.h"
#include "framework/KeyCodes.h"
#include "platform/Platform.h"

namespace {

void appendHistory(ConsoleHistory &history, const char *text, unsigned length) {
    ConsoleHistoryNode *node = new ConsoleHistoryNode{String(text, length), history.last, nullptr};
    if (history.last) {
        history.last->next = node;
    } else {
        history.first = node;
    }
    history.last = node;
    history.count++;
}

// Each line of a response becomes a line of history.
void appendLines(ConsoleHistory &history, const String &text) {
    const char *s = text.getString();
    unsigned start = 0, end;
    // What follows the last line break is a line too: "a\nb" gives "a" and "b", "a\n" gives "a"
    // and an empty line, and an empty text gives one empty line.
    while (text.find('\n', start, &end)) {
        appendHistory(history, s + start, end - start);
        start = end + 1;
    }
    appendHistory(history, s + start, text.getLength() - start);
}

void copyHistory(const ConsoleHistory &history) {
    String text;
    for (const ConsoleHistoryNode *node = history.first; node; node = node->next) {
        text += node->text;
        text += "\r\n";
    }
    // Failure to reach the clipboard is not reported.
    if (text.getLength() > 0) platform::setClipboardText(text.getString());
}

// Shows the entered line Up or Down stepped to, the cursor at its end; past
// the newest, an empty line.
void recall(String &line, uint32_t &cursor, const ConsoleHistoryNode *node) {
    line = node ? node->text.getString() : "";
    cursor = line.getLength();
}

}  // namespace

void clearHistory(ConsoleHistory &history) {
    // Pointers into the list, such as recalledCommand into commandHistory, must not be used after
    // this.
    for (ConsoleHistoryNode *node = history.first; node;) {
        ConsoleHistoryNode *next = node->next;
        delete node;
        node = next;
    }
    history = ConsoleHistory{0, nullptr, nullptr};
}

void Application::printToConsole(const String &text) {
    appendLines(consoleHistory, text);
}

void Application::onChar(unsigned ch) {
    if (!consoleVisible) return;
    char c = static_cast<char>(ch & 255);
    // Characters the font cannot draw, the control characters among them, are dropped.
    if (font.getGlyph(c).advance == 0.0f) return;
    if (consoleLine.insert(consoleCursor, &c, 1)) consoleCursor++;
}

void Application::onConsoleKey(unsigned key) {
    switch (key) {
    case KEY_ESCAPE:
        consoleVisible = false;
        break;
    case KEY_LEFT:
        if (consoleCursor > 0) consoleCursor--;
        break;
    case KEY_RIGHT:
        if (consoleCursor < consoleLine.getLength()) consoleCursor++;
        break;
    case KEY_BACKSPACE:
        // The cursor steps back first: with "abc" and the cursor at 2, index 1 ("b") is removed
        // and the cursor ends at 1.
        if (consoleCursor > 0) consoleLine.remove(--consoleCursor, 1);
        break;
    case KEY_DELETE:
        if (consoleCursor < consoleLine.getLength()) consoleLine.remove(consoleCursor, 1);
        break;
    case KEY_UP:
        if (!recalledCommand) recalledCommand = commandHistory.last;
        else if (recalledCommand->prev) recalledCommand = recalledCommand->prev;
        if (recalledCommand) recall(consoleLine, consoleCursor, recalledCommand);
        break;
    case KEY_DOWN:
        if (!recalledCommand) break;
        // Past the newest command this becomes null, so the line is emptied and the next Up starts
        // at the newest again.
        recalledCommand = recalledCommand->next;
        recall(consoleLine, consoleCursor, recalledCommand);
        break;
    case KEY_ENTER: {
        if (consoleLine.getLength() == 0) break;
        appendHistory(commandHistory, consoleLine.getString(), consoleLine.getLength());
        recalledCommand = nullptr;
        String echo(">");
        echo += consoleLine;
        // Echoed before the command runs, so that lines it prints through printToConsole come
        // between the echo and the response.
        appendHistory(consoleHistory, echo.getString(), echo.getLength());
        String response;
        bool done = processCommand(response);
        // Refused arguments also return false but bring their own text; only an empty response
        // gets this wording.
        if (response.getLength() == 0) response = done ? "Command OK" : "Unknown command (type help)";
        appendLines(consoleHistory, response);
        // The line is cleared only now, because processCommand reads it.
        consoleCursor = 0;
        consoleLine = "";
        break;
    }
    case KEY_C:
    case KEY_INSERT:
        if (platform::isCtrlDown()) copyHistory(consoleHistory);
        break;
    default:
        break;
    }
}
