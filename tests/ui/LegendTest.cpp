/*
 * Checks the text legend drawn below the frame-rate counter: its wording, its place and when it
 * stays away. A small application supplies a state text and one extra key, and the fixture puts it
 * in place of the plain one. Each check renders a run of frames and looks at the texts of the
 * last. Key bindings and visibility flags are globals, so tests that change them put them back.
 */
#include "TestApp.h"

#include "framework/Config.h"

#include <algorithm>

namespace {

// An application that names its state and a key of its own, so the overlay
// draws the legend.
class StateApp : public TestApp {
public:
    // The space after each \xB7 also ends the escape, which would otherwise swallow any
    // hexadecimal digits that follow.
    String describeState() const override { return String("Mode A \xB7 extra on\ncost 1 ms"); }
    void listKeys(Array<KeyHelp> &keys) const override {
        TestApp::listKeys(keys);
        // Takes the address of the key variable, not its value, so the legend can show the binding
        // as it is when drawn. Being added after the base class's keys, it comes last, as "Q
        // quack".
        keys.add(KeyHelp{{&quack}, nullptr, "quack", "quacks", true});
    }
    int quack = 'Q';
};

class Legend : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The base fixture has already made a plain application. Both pointers then name the new
        // one, and TearDown deletes it through a, so s must not be deleted separately.
        delete a;
        a = s = new StateApp;
        // TestApp gives widths to characters 32 to 126 only, and the legend's separator lies
        // outside that range.
        a->font.glyphs[0xB7].advance = 1.0f;
        a->renderer = new TestRenderer;
        a->fontTexture = 0;
        showFPS = true;
        consoleVisible = menuVisible = false;
    }
    // Draws enough frames of 10, 20, ..., 150 per second for a median of 80.
    std::vector<DrawnText> draw() {
        // Fifteen samples fill the whole ring, so rates left by earlier tests cannot shift the
        // median.
        for (int i = 1; i <= 15; i++) {
            frameTime = 1.0f / (10.0f * static_cast<float>(i));
            // Cleared before each frame, so the result holds the texts of the last frame alone.
            a->drawn.clear();
            a->drawGUI();
        }
        return a->drawn;
    }
    StateApp *s = nullptr;
};

std::vector<std::string> texts(const std::vector<DrawnText> &drawn) {
    std::vector<std::string> t;
    for (const DrawnText &d : drawn) t.push_back(d.text);
    return t;
}

// The counter is the one frame-rate display: the legend below it carries the
// state, its cost and every binding, no second rate.
TEST_F(Legend, StateCostAndEveryBindingLeftAlignedBelowTheCounter) {
    std::vector<DrawnText> drawn = draw();
    const std::vector<std::string> expected = {
        "80",
        "Mode A \xB7 extra on\ncost 1 ms\n"
        "Up Arrow, Down Arrow, Left Arrow, Right Arrow: move\n"
        "Ctrl up \xB7 Shift down \xB7 Enter start \xB7 click: mouse look\n"
        "Space fps \xB7 F1 menu \xB7 Tab console \xB7 F9 screenshot\n"
        "G graph \xB7 Z loupe \xB7 Alt+Enter fullscreen \xB7 Escape mouse, quit\n"
        "Q quack"};
    EXPECT_EQ(texts(drawn), expected);
    ASSERT_EQ(drawn.size(), 2u);
    // drawText starts every line of a text at its x again.
    EXPECT_FLOAT_EQ(drawn[1].x, 0.02f);
    // The legend may start right at the counter's lower edge, here 0.07 below its top, but not
    // overlap it.
    EXPECT_GE(drawn[1].y, drawn[0].y + drawn[0].charHeight);
    // The counter keeps its place and size.
    EXPECT_FLOAT_EQ(drawn[0].x, 0.02f);
    EXPECT_FLOAT_EQ(drawn[0].charHeight, 0.07f);
}

TEST_F(Legend, NamesTheRunningRecordingOrPlaybackAndFollowsRebinding) {
    struct Case {
        bool recording, playing;
        const char *line;  // "" when none
    };
    const Case cases[] = {{true, false, "recording path.dem"}, {false, true, "playing path.dem"}, {false, false, ""}};
    // Saved because the bindings are shared by the whole process and later tests expect the usual
    // ones.
    const int forward = keyForward, menu = keyMenu, loupe = keyLoupe;
    keyForward = 'W';
    keyMenu = 113;  // F2
    keyLoupe = 'L';
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        a->demoName = "path.dem";
        a->demoRecording = c.recording;
        a->demoPlaying = c.playing;
        std::vector<std::string> t = texts(draw());
        // Cleared before the assertion below can leave the test, so the application is not
        // destroyed with a demo marked as running.
        a->demoRecording = a->demoPlaying = false;
        ASSERT_EQ(t.size(), 2u);
        const std::string legend = t[1];
        // The line break belongs to the demo line, so without a demo the key list follows the cost
        // directly, with no blank line.
        const std::string afterState =
            "Mode A \xB7 extra on\ncost 1 ms\n" + std::string(c.line) + (c.line[0] ? "\n" : "");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: nothing may stand between these parts.
        EXPECT_EQ(legend.rfind(afterState + "W, Down Arrow", 0), 0u) << legend;
        EXPECT_NE(legend.find("F2 menu"), std::string::npos) << legend;
        EXPECT_NE(legend.find("L loupe"), std::string::npos) << legend;
    }
    keyForward = forward;
    keyMenu = menu;
    keyLoupe = loupe;
}

TEST_F(Legend, OffWithTheCounterAndWhileTheMenuOrConsoleCoversIt) {
    struct Case {
        bool fps, menu, console;
    };
    // The first case turns the counter off with nothing covering it; the other two leave it on
    // under the menu or the console.
    for (const Case &c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        showFPS = c.fps;
        menuVisible = c.menu;
        consoleVisible = c.console;
        // A frame without any text passes too, as only the state text is looked for.
        for (const std::string &t : texts(draw())) EXPECT_EQ(t.find("Mode A"), std::string::npos) << t;
    }
    menuVisible = consoleVisible = false;
}

}  // namespace
