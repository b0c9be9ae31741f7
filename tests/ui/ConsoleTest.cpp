#include "TestApp.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

using ConsoleTest = UiTest;

TEST_F(ConsoleTest, CommandAnswersAndEffects) {
    struct Case {
        const char *line;
        const char *answer;
        vec3 position;  // afterwards, from (5, 6, 7)
        float speed;    // afterwards, from 1024
    } cases[] = {
        {"setpos 10, -20.5, 3", "Command OK", {10, -20.5f, 3}, 1024},
        {"setpos 10 -20.5 3", "Command OK", {10, -20.5f, 3}, 1024},
        {"SETPOS 10,-20.5,3", "Command OK", {10, -20.5f, 3}, 1024},
        // Values read before the missing one stay stored.
        {"setpos 1 2", "Too few arguments", {1, 2, 7}, 1024},
        {"setpos 1, 2,", "Too few arguments", {1, 2, 7}, 1024},
        {"setpos 1 2 -", "Too few arguments", {1, 2, 7}, 1024},
        {"setpos 1 2 3 4 5", "Command OK", {1, 2, 3}, 1024},
        {"setpos 1e3 2e3 3", "Command OK", {1000, 2000, 3}, 1024},
        {"setpos 1.5e-3, -2, 7", "Command OK", {1.5e-3f, -2, 7}, 1024},
        {"setpos .5 -.25 1E+2", "Command OK", {0.5f, -0.25f, 100}, 1024},
        {"pos", "5, 6, 7", {5, 6, 7}, 1024},
        {"Pos", "5, 6, 7", {5, 6, 7}, 1024},
        {"pos2", "Unknown command (type help)", {5, 6, 7}, 1024},
        {"hello world", "Unknown command (type help)", {5, 6, 7}, 1024},
        {"   ", "No command given", {5, 6, 7}, 1024},
        {"angles", "0.25, -1.57079995, 0", {5, 6, 7}, 1024},
        {"setspeed 300.5", "Command OK", {5, 6, 7}, 300.5f},
        {"setspeed 2.5e2", "Command OK", {5, 6, 7}, 250},
        {"setspeed -5", "Command OK", {5, 6, 7}, -5},
        {"setspeed 3.4e38", "Command OK", {5, 6, 7}, 3.4e38f},
        {"setspeed", "Too few arguments", {5, 6, 7}, 1024},
        {"setspeed -", "Too few arguments", {5, 6, 7}, 1024},
        // A word that is not a number, or a number that is no finite float,
        // moves nothing, not even the values before it.
        {"setspeed fast", "Bad number", {5, 6, 7}, 1024},
        {"setpos 1.5.7 -2 3", "Bad number", {5, 6, 7}, 1024},
        {"setpos 1 2 x", "Bad number", {5, 6, 7}, 1024},
        {"setpos 1 2 1e39", "Bad number", {5, 6, 7}, 1024},
        {"setpos nan 0 0", "Bad number", {5, 6, 7}, 1024},
        {"setpos 1 2 inf", "Bad number", {5, 6, 7}, 1024},
        {"setpos 1, -infinity, 3", "Bad number", {5, 6, 7}, 1024},
        {"setpos 1 1000000000000000000000000000000000000000 3", "Bad number", {5, 6, 7}, 1024},
        {"setpos 1 nan", "Bad number", {5, 6, 7}, 1024},
        {"setspeed nan", "Bad number", {5, 6, 7}, 1024},
        {"setspeed inf", "Bad number", {5, 6, 7}, 1024},
        {"width", "640", {5, 6, 7}, 1024},
        {"height", "360", {5, 6, 7}, 1024},
    };
    for (const Case &c : cases) {
        TestApp t;
        t.position = vec3{5, 6, 7};
        t.wx = 0.25f;
        t.wy = -1.5708f;
        t.speed = 1024;
        clientWidth = 640;
        clientHeight = 360;
        fullscreenWidth = 1024;
        EXPECT_EQ(t.enter(c.line), c.answer) << c.line;
        EXPECT_EQ(t.history().front(), std::string(">") + c.line);
        EXPECT_EQ(t.position.x, c.position.x) << c.line;
        EXPECT_EQ(t.position.y, c.position.y) << c.line;
        EXPECT_EQ(t.position.z, c.position.z) << c.line;
        EXPECT_EQ(t.speed, c.speed) << c.line;
    }
}

TEST_F(ConsoleTest, SetAnglesStoresAllThree) {
    EXPECT_EQ(a->enter("setangles 0.5, -1, 2"), "Command OK");
    EXPECT_EQ(a->wx, 0.5f);
    EXPECT_EQ(a->wy, -1.0f);
    EXPECT_EQ(a->wz, 2.0f);
    EXPECT_EQ(a->enter("setangles 3"), "Too few arguments");
    EXPECT_EQ(a->wx, 3.0f);
    EXPECT_EQ(a->wy, -1.0f);
    for (const char *bad : {"setangles 0 nan 0", "setangles 0x10 0 0"}) {
        EXPECT_EQ(a->enter(bad), "Bad number") << bad;
        EXPECT_EQ(a->wx, 3.0f) << bad;
        EXPECT_EQ(a->wy, -1.0f) << bad;
        EXPECT_EQ(a->wz, 2.0f) << bad;
    }
}

// What "pos" and "angles" answer, typed back into "setpos" and "setangles",
// gives the same floats: the largest, the smallest subnormal, values that
// six digits would round, and negative zero.
TEST_F(ConsoleTest, PosAndAnglesAnswerInAFormTheyReadBackExactly) {
    const float values[][3] = {
        {3.40282347e38f, -3.40282347e38f, 1.17549435e-38f},
        {1.40129846e-45f, -1.77492003e38f, 0.1f},
        {-0.0f, 123456.789f, 1.0f / 3.0f},
        {-500, -64, 0},
    };
    for (const auto &v : values) {
        a->position = vec3{v[0], v[1], v[2]};
        a->wx = v[2];
        a->wy = v[0];
        a->wz = v[1];
        std::string pos = a->enter("pos"), angles = a->enter("angles");
        a->position = vec3{1, 1, 1};
        a->wx = a->wy = a->wz = 1;
        // The answer's commas separate the numbers as the commands read them.
        ASSERT_EQ(a->enter(("setpos " + pos).c_str()), "Command OK") << pos;
        ASSERT_EQ(a->enter(("setangles " + angles).c_str()), "Command OK") << angles;
        const float got[] = {a->position.x, a->position.y, a->position.z, a->wx, a->wy, a->wz};
        const float want[] = {v[0], v[1], v[2], v[2], v[0], v[1]};
        for (int i = 0; i < 6; i++) {
            EXPECT_EQ(memcmp(&got[i], &want[i], sizeof(float)), 0) << pos << " / " << angles << " #" << i;
        }
    }
}

// Up steps back through the lines entered, Down forward again and past the
// newest to an empty line; the cursor stands at the end of the line shown.
TEST_F(ConsoleTest, UpAndDownRecallTheLinesEntered) {
    a->onConsoleKey(38);
    EXPECT_STREQ(a->consoleLine.getString(), "") << "nothing entered yet";
    a->enter("pos");
    a->enter("setpos 1 2 3");
    a->enter("bogus");
    struct Step {
        unsigned key;
        const char *line;
    } steps[] = {
        {38, "bogus"}, {38, "setpos 1 2 3"}, {38, "pos"}, {38, "pos"},  // Up stops at the oldest
        {40, "setpos 1 2 3"}, {40, "bogus"}, {40, ""}, {40, ""},       // Down past the newest: empty
        {38, "bogus"},
    };
    for (const Step &step : steps) {
        a->onConsoleKey(step.key);
        EXPECT_STREQ(a->consoleLine.getString(), step.line) << step.key;
        EXPECT_EQ(a->consoleCursor, a->consoleLine.getLength()) << step.key;
    }
    // A recalled line runs like a typed one, and recall starts again from the newest.
    a->onConsoleKey(38);
    a->onConsoleKey(13);
    EXPECT_EQ(a->position.x, 1.0f);
    EXPECT_EQ(a->history().back(), "Command OK");
    a->onConsoleKey(38);
    EXPECT_STREQ(a->consoleLine.getString(), "setpos 1 2 3");
    a->onConsoleKey(38);
    EXPECT_STREQ(a->consoleLine.getString(), "bogus");
}

TEST_F(ConsoleTest, Editing) {
    // Typing inserts at the cursor; characters without a glyph are dropped.
    for (const char *p = "ac"; *p; p++) a->onChar(static_cast<unsigned char>(*p));
    a->onConsoleKey(37);
    a->onChar('b');
    a->onChar('\t');
    a->onChar(0xe9);
    EXPECT_STREQ(a->consoleLine.getString(), "abc");
    EXPECT_EQ(a->consoleCursor, 2u);

    struct Step {
        unsigned key;
        const char *line;
        unsigned cursor;
    } steps[] = {
        {39, "abc", 3},   // right
        {39, "abc", 3},   // right at the end
        {46, "abc", 3},   // delete at the end
        {8, "ab", 2},     // backspace
        {37, "ab", 1},    // left
        {46, "a", 1},     // delete under the cursor
        {37, "a", 0},
        {37, "a", 0},     // left at the start
        {8, "a", 0},      // backspace at the start
        {90, "a", 0},     // any other key
    };
    for (const Step &s : steps) {
        a->onConsoleKey(s.key);
        EXPECT_STREQ(a->consoleLine.getString(), s.line) << s.key;
        EXPECT_EQ(a->consoleCursor, s.cursor) << s.key;
    }

    // Escape hides the console and keeps the line; hidden, it takes no characters.
    a->onConsoleKey(27);
    EXPECT_FALSE(consoleVisible);
    a->onChar('z');
    EXPECT_STREQ(a->consoleLine.getString(), "a");
}

TEST_F(ConsoleTest, EnterRunsTheLineAndKeepsEveryResponseLine) {
    a->onConsoleKey(13);
    EXPECT_TRUE(a->history().empty()) << "an empty line does nothing";

    struct MultiLine : TestApp {
        bool processCommand(String &response) override {
            response = "first\nsecond\n";
            return true;
        }
    } m;
    m.enter("x");
    EXPECT_EQ(m.history(), (std::vector<std::string>{">x", "first", "second", ""}));
    EXPECT_EQ(m.consoleLine.getLength(), 0u);
    EXPECT_EQ(m.consoleCursor, 0u);
}

TEST_F(ConsoleTest, CtrlCopiesTheWholeHistoryWithCrLf) {
    for (int i = 0; i < 15; i++) a->enter("pos");  // 30 lines
    ASSERT_EQ(a->history().size(), 30u);
    std::string expected;
    for (const std::string &line : a->history()) expected += line + "\r\n";

    platform::setClipboardText("before");
    a->onConsoleKey(67);  // C without Ctrl
    char *text = platform::getClipboardText();
    EXPECT_STREQ(text, "before");
    free(text);

    platform::setTestCtrlDown(true);
    for (unsigned key : {67u, 45u}) {
        platform::setClipboardText("before");
        a->onConsoleKey(key);
        text = platform::getClipboardText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text), expected) << key;
        free(text);
    }
    platform::setTestCtrlDown(false);
}

TEST_F(ConsoleTest, DrawsTheNewestEighteenLinesAndTheCursorUnderItsCharacter) {
    for (int i = 0; i < 15; i++) a->enter(("setpos " + std::to_string(i) + " 0 0").c_str());
    for (const char *p = "abc"; *p; p++) a->onChar(static_cast<unsigned char>(*p));
    a->onConsoleKey(37);
    a->onConsoleKey(37);  // cursor under 'b'
    a->font.glyphs['b'].advance = 2.0f;
    a->font.glyphs['_'].advance = 0.5f;
    a->renderer = new TestRenderer;
    a->fontTexture = 0;
    showFPS = false;
    a->drawGUI();

    ASSERT_EQ(a->drawn.size(), 20u);
    std::vector<std::string> history = a->history();
    for (int i = 0; i < 18; i++) {
        const DrawnText &d = a->drawn[static_cast<unsigned>(i)];
        EXPECT_EQ(d.text, history[history.size() - 1 - static_cast<unsigned>(i)]);
        EXPECT_NEAR(d.y, 0.85f - 0.05f * i, 1e-6);
        EXPECT_FLOAT_EQ(d.charHeight, 0.05f);
    }
    const DrawnText &input = a->drawn[18], &cursor = a->drawn[19];
    EXPECT_EQ(input.text, ">abc");
    EXPECT_FLOAT_EQ(input.y, 0.9f);
    EXPECT_EQ(cursor.text, "_");
    EXPECT_FLOAT_EQ(cursor.x, 2 * 0.07f);          // ">a" before the cursor
    EXPECT_FLOAT_EQ(cursor.charWidth, 0.07f * 4);  // 'b' is four underscores wide

    // At the end of the line the underscore has the nominal width.
    a->onConsoleKey(39);
    a->onConsoleKey(39);
    a->drawn.clear();
    a->drawGUI();
    EXPECT_FLOAT_EQ(a->drawn.back().x, (1 + 1 + 2 + 1) * 0.07f);
    EXPECT_FLOAT_EQ(a->drawn.back().charWidth, 0.07f);
}

// A line wider than the window goes on in the rows below it instead of being
// cut at the edge: history lines break at the last blank that fits (a word
// longer than a row anywhere), the input line anywhere, with the cursor in
// the row of its character. Characters are one unit wide here, so 28 fit in
// a history row (0.035 each) and 14 in an input row (0.07 each).
TEST_F(ConsoleTest, LinesWiderThanTheWindowWrapOntoTheNextRows) {
    struct Case {
        const char *history;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"mode blend|coverage|testing: how the see-through objects are drawn",
         {"mode blend|coverage|testing:", "how the see-through objects", "are drawn"}},
        {"Recording /home/someone/.local/state/alphademo/path.dem",
         {"Recording", "/home/someone/.local/state/a", "lphademo/path.dem"}},
        {"short line", {"short line"}},
    };
    a->renderer = new TestRenderer;
    a->fontTexture = 0;
    showFPS = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.history);
        clearHistory(a->consoleHistory);
        a->printToConsole(String(c.history));
        a->drawn.clear();
        a->drawGUI();
        ASSERT_EQ(a->drawn.size(), c.rows.size() + 2);
        for (size_t r = 0; r < c.rows.size(); r++) {
            // Drawn from the newest row up.
            const DrawnText &d = a->drawn[c.rows.size() - 1 - r];
            EXPECT_EQ(d.text, c.rows[r]);
            EXPECT_LE(float(d.text.size()) * d.charWidth, 1.0f);
            EXPECT_NEAR(d.y, 0.85f - 0.05f * float(c.rows.size() - 1 - r), 1e-6);
        }
    }

    // Twenty characters of input take two rows; the history moves up by one
    // input row and the cursor, under the 'q', stands in the second.
    clearHistory(a->consoleHistory);
    a->printToConsole(String("older"));
    for (const char *p = "abcdefghijklmnopqrst"; *p; p++) a->onChar(static_cast<unsigned char>(*p));
    for (int i = 0; i < 4; i++) a->onConsoleKey(37);
    a->drawn.clear();
    a->drawGUI();
    ASSERT_EQ(a->drawn.size(), 4u);
    EXPECT_EQ(a->drawn[0].text, "older");
    EXPECT_NEAR(a->drawn[0].y, 0.75f, 1e-6);
    EXPECT_EQ(a->drawn[1].text, ">abcdefghijklm");
    EXPECT_NEAR(a->drawn[1].y, 0.8f, 1e-6);
    EXPECT_EQ(a->drawn[2].text, "nopqrst");
    EXPECT_NEAR(a->drawn[2].y, 0.9f, 1e-6);
    const DrawnText &cursor = a->drawn[3];
    EXPECT_EQ(cursor.text, "_");
    EXPECT_NEAR(cursor.x, 3 * 0.07f, 1e-6);
    EXPECT_NEAR(cursor.y, 0.9f, 1e-6);

    // At the end of a full row the cursor starts the next one.
    a->consoleLine = "";
    a->consoleCursor = 0;
    for (const char *p = "abcdefghijklm"; *p; p++) a->onChar(static_cast<unsigned char>(*p));
    a->drawn.clear();
    a->drawGUI();
    ASSERT_EQ(a->drawn.size(), 4u);
    EXPECT_EQ(a->drawn[1].text, ">abcdefghijklm");
    EXPECT_EQ(a->drawn[2].text, "");
    EXPECT_NEAR(a->drawn[3].x, 0.0f, 1e-6);
    EXPECT_NEAR(a->drawn[3].y, 0.9f, 1e-6);
}

// Every command "help" names is one the console knows, and each known one is named.
TEST_F(ConsoleTest, HelpListsTheKnownCommandsWithAnglesInRadians) {
    a->enter("help");
    std::vector<std::string> lines = a->history();
    ASSERT_EQ(lines[0], ">help");
    std::vector<std::string> listed;
    for (unsigned i = 1; i < lines.size(); i++) {
        const std::string &line = lines[i];
        size_t colon = line.find(':');
        ASSERT_NE(colon, std::string::npos) << line;
        std::string words = line.substr(0, colon);
        // "width, height: ..." names two commands; "setpos X Y Z: ..." one with arguments.
        for (size_t start = 0; start < words.size();) {
            size_t end = words.find_first_of(", ", start);
            if (end == std::string::npos) end = words.size();
            std::string word = words.substr(start, end - start);
            if (!word.empty() && islower(static_cast<unsigned char>(word[0]))) listed.push_back(word);
            start = end + 1;
        }
        if (line.find("angles") != std::string::npos) {
            EXPECT_NE(line.find("radians"), std::string::npos) << line;
        }
    }
    for (const std::string &word : listed) {
        TestApp t;
        EXPECT_NE(t.enter(word.c_str()), "Unknown command (type help)") << word;
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"angles", "demoplay", "demorec", "demostop", "height", "help", "pos",
                                                "setangles", "setpos", "setspeed", "width"}));
}

TEST_F(ConsoleTest, HistoryStopsBelowTheFrameRateCounter) {
    for (int i = 0; i < 20; i++) a->enter("pos");
    a->renderer = new TestRenderer;
    a->fontTexture = 0;
    showFPS = true;
    a->drawGUI();
    // The counter, sixteen history lines, the input line and its cursor.
    ASSERT_EQ(a->drawn.size(), 19u);
    const DrawnText &counter = a->drawn[0];
    for (unsigned i = 1; i < 17; i++) EXPECT_GE(a->drawn[i].y, counter.y + counter.charHeight) << i;
    EXPECT_EQ(a->drawn[17].text, ">");
}

}  // namespace
