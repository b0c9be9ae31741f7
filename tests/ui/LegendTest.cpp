#include "TestApp.h"

#include "framework/Config.h"

#include <algorithm>

namespace {

// An application that names its state, so the overlay draws the legend.
class StateApp : public TestApp {
public:
    String describeState() const override { return String("Mode A \xB7 extra on"); }
};

class Legend : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        delete a;
        a = s = new StateApp;
        a->font.glyphs[0xB7].advance = 1.0f;
        a->renderer = new TestRenderer;
        a->fontTexture = 0;
        showFPS = true;
        consoleVisible = menuVisible = false;
    }
    // Draws enough frames of 10, 20, ..., 150 per second for a median of 80.
    std::vector<DrawnText> draw() {
        for (int i = 1; i <= 15; i++) {
            frameTime = 1.0f / (10.0f * static_cast<float>(i));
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

TEST_F(Legend, StateFrameTimeAndKeysRightAlignedInTheTopRightCorner) {
    std::vector<DrawnText> drawn = draw();
    const std::vector<std::string> expected = {"80", "Mode A \xB7 extra on", "80 fps \xB7 12.5 ms",
                                               "F1 menu \xB7 Tab console \xB7 F9 screenshot \xB7 Alt+Enter fullscreen"};
    EXPECT_EQ(texts(drawn), expected);
    for (unsigned i = 1; i < drawn.size(); i++) {
        const DrawnText &d = drawn[i];
        // Every glyph is one character wide here.
        EXPECT_NEAR(d.x + d.charWidth * static_cast<float>(d.text.size()), 0.98f, 1e-5) << d.text;
        EXPECT_NEAR(d.y, 0.02f + d.charHeight * static_cast<float>(i - 1), 1e-5) << d.text;
    }
    // The counter at the top left keeps its place and size.
    EXPECT_FLOAT_EQ(drawn[0].x, 0.02f);
    EXPECT_FLOAT_EQ(drawn[0].charHeight, 0.07f);
}

TEST_F(Legend, NamesTheRunningRecordingOrPlaybackAndTheBoundKeys) {
    struct Case {
        bool recording, playing;
        const char *line;  // "" when none
    };
    const Case cases[] = {{true, false, "recording path.dem"}, {false, true, "playing path.dem"}, {false, false, ""}};
    const int menuKey = keyMenu;
    keyMenu = 113;  // F2
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        a->demoName = "path.dem";
        a->demoRecording = c.recording;
        a->demoPlaying = c.playing;
        std::vector<std::string> t = texts(draw());
        a->demoRecording = a->demoPlaying = false;
        ASSERT_EQ(t.size(), c.line[0] ? 5u : 4u);
        if (c.line[0]) {
            EXPECT_EQ(t[3], c.line);
        }
        EXPECT_EQ(t.back().rfind("F2 menu", 0), 0u) << t.back();
    }
    keyMenu = menuKey;
}

TEST_F(Legend, OffWithTheCounterAndWhileTheMenuOrConsoleCoversIt) {
    struct Case {
        bool fps, menu, console;
    };
    for (const Case &c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        showFPS = c.fps;
        menuVisible = c.menu;
        consoleVisible = c.console;
        std::vector<std::string> t = texts(draw());
        EXPECT_EQ(std::count(t.begin(), t.end(), "Mode A \xB7 extra on"), 0);
    }
    menuVisible = consoleVisible = false;
}

TEST_F(Legend, NoEstimateYetShowsNoFrameTime) {
    // Equal samples give no estimate.
    frameTime = 0.01f;
    for (int i = 0; i < 15; i++) {
        a->drawn.clear();
        a->drawGUI();
    }
    EXPECT_EQ(a->drawn[2].text, "-- fps");
}

}  // namespace
