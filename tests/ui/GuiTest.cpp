/*
 * Drives the application's standard menus from key codes to their effect on the global settings,
 * and checks where and in which colour the items are drawn. The fixture builds the menus over a
 * made-up set of display modes; tests then send keys through the application's own key handler and
 * read back item texts, settings or recorded drawing calls. The settings are globals that outlive
 * each application, so the fixture loads them and sets the visibility flags again before every
 * test.
 */
#include "TestApp.h"

#include "framework/DisplayModeList.h"

namespace {

std::vector<std::string> texts(const Menu *menu) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < menu->items.getCount(); i++) out.push_back(menu->items[i]->text);
    return out;
}

// Standard menus built over a headless display with a few modes.
class StandardMenus : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const platform::DisplayMode modes[] = {
            {1024, 768, 32, 60}, {1024, 768, 32, 85}, {800, 600, 32, 75}, {640, 480, 16, 60}, {1280, 1024, 32, 60}};
        // The modes must be in place before initDisplayModes reads them, and that must run before
        // initGUI, which makes one menu item for each mode left. Of these five, the 16-bit one is
        // dropped and the two of 1024x768 become one item.
        platform::setTestDisplayModes(modes, 5);
        loadSettings();
        // UiTest opens the console; it is closed here so that the keys reach the menu.
        consoleVisible = false;
        menuVisible = true;
        // Added before initGUI, so the application's own item stands above the standard ones.
        a->menus->root->addItem("Mine: ", &mine, MenuItemKind::Bool, 0, 1);
        a->initDisplayModes();
        a->initGUI();
    }

    // Goes through the application's handler, so key capture and hiding the menu are covered too.
    // 13 is Enter, 27 Escape, 38 up and 40 down.
    void press(std::initializer_list<unsigned> keys) {
        for (unsigned key : keys) a->onKeyDown(key);
    }

    // The menu item keeps a pointer to this, so it has to live as long as the application, which
    // TearDown deletes before the fixture goes.
    bool mine = false;
};

TEST_F(StandardMenus, ReadAsBuilt) {
    EXPECT_EQ(texts(a->menus->root),
              (std::vector<std::string>{"Mine: False", "Toggle Fullscreen", "Configure", "Exit"}));
    EXPECT_EQ(texts(a->configureMenu), (std::vector<std::string>{"Set Fullscreen mode", "Controls"}));
    EXPECT_EQ(texts(a->displayModeMenu), (std::vector<std::string>{"800X600", "1024X768", "1280X1024"}));
    EXPECT_EQ(texts(a->controlsMenu),
              (std::vector<std::string>{"Invert Mouse: True", "Forward: Up Arrow", "Backward: Down Arrow",
                                        "Left: Left Arrow", "Right: Right Arrow", "Up: Ctrl", "Down: Shift",
                                        "Reset camera: Enter", "Toggle Fps: Space", "Menu: F1", "Console: Tab",
                                        "Screenshot: F9", "Frame graph: G", "Loupe: Z"}));
    // The configured 1024x768 is marked.
    EXPECT_FALSE(a->displayModeMenu->items[0]->marked);
    EXPECT_TRUE(a->displayModeMenu->items[1]->marked);
}

TEST_F(StandardMenus, ChoosingAModeConfiguresTheNextFullscreenWindow) {
    press({40, 40, 13, 13, 40, 40});  // Configure, Set Fullscreen mode, then 1280X1024
    ASSERT_EQ(a->menus->current, a->displayModeMenu);
    press({13});
    EXPECT_EQ(fullscreenWidth, 1280);
    EXPECT_EQ(fullscreenHeight, 1024);
    // The rate comes from the chosen mode's entry, as the item text names only the size.
    EXPECT_EQ(refreshRate, 60);
    EXPECT_FALSE(a->displayModeMenu->items[1]->marked);
    EXPECT_TRUE(a->displayModeMenu->items[2]->marked);
    EXPECT_FALSE(fullscreen);
    // In windowed mode the choice is only stored; the present window stays.
    EXPECT_FALSE(recreateWindow);
    EXPECT_TRUE(menuVisible);

    // Escape climbs back out and hides the menu at the root.
    press({27, 27});
    EXPECT_EQ(a->menus->current, a->menus->root);
    EXPECT_TRUE(menuVisible);
    press({27});
    EXPECT_FALSE(menuVisible);
}

TEST_F(StandardMenus, CapturedBindingTakesEffect) {
    // Two steps down reach Configure, one more step inside it reaches Controls, and one step there
    // reaches Forward, where Enter starts the capture.
    press({40, 40, 13, 40, 13, 40, 13});  // Configure, Controls, Forward
    EXPECT_EQ(texts(a->controlsMenu)[1], "Forward: -?-");
    EXPECT_TRUE(waitingForKey);
    press({87});
    EXPECT_EQ(keyForward, 87);
    EXPECT_EQ(texts(a->controlsMenu)[1], "Forward: W");
    // The captured key did not move the selection, so one step up from Forward lands on Invert
    // Mouse.
    press({38, 13});  // Invert Mouse flips on Enter
    EXPECT_FALSE(invertMouse);
    EXPECT_EQ(texts(a->controlsMenu)[0], "Invert Mouse: False");
}

TEST_F(StandardMenus, ToggleFullscreenFlipsTheSettingForTheNextWindow) {
    press({40, 13});
    EXPECT_TRUE(fullscreen);
    EXPECT_TRUE(recreateWindow);
    // Cleared by hand so that the second toggle has to set it again.
    recreateWindow = false;
    // Going back to a window must show a cursor that was hidden.
    a->showCursor(false);
    a->toggleFullscreen();
    EXPECT_FALSE(fullscreen);
    EXPECT_TRUE(recreateWindow);
    EXPECT_TRUE(platform::testCursorShown());
}

TEST_F(StandardMenus, DrawnCentredWithColoursForSelectionAndMark) {
    a->renderer = new TestRenderer;
    // An index of zero or more counts as a loaded font; with -1 the overlay draws nothing.
    a->fontTexture = 0;
    showFPS = false;
    press({40, 40, 13, 13});  // into the display-mode menu: 3 items, the second marked
    a->drawGUI();
    ASSERT_EQ(a->drawn.size(), 3u);
    const float h = 0.12f;
    struct Expected {
        float g, b;
    } colours[] = {{1, 0}, {0, 1}, {1, 1}};  // selected yellow, marked magenta, white
    for (unsigned i = 0; i < 3; i++) {
        const DrawnText &d = a->drawn[i];
        EXPECT_FLOAT_EQ(d.charHeight, h);
        // Three rows of 0.12 take 0.36 of the height, which leaves 0.32 above the first; the rows
        // start at 0.32, 0.44 and 0.56.
        EXPECT_FLOAT_EQ(d.y, (1 - 3 * h) / 2 + h * static_cast<float>(i));
        EXPECT_FLOAT_EQ(d.charWidth, 0.08f);
        // 800X600 has 7 characters, so it is 0.56 wide and starts at 0.22.
        EXPECT_FLOAT_EQ(d.x, (1 - 0.08f * static_cast<float>(d.text.size())) / 2);
        EXPECT_EQ(d.g, colours[i].g) << i;
        EXPECT_EQ(d.b, colours[i].b) << i;
    }
}

TEST(MenuDrawing, TwentyItemsFillNinetyEightPercent) {
    // The inner block destroys the application before the platform is shut down.
    ASSERT_TRUE(platform::initHeadless());
    {
        TestApp t;
        for (int i = 0; i < 20; i++) t.menus->root->addItem("A rather long menu line, wider than the window");
        t.menus->root->items[5]->marked = true;
        t.menus->root->selected = 5;
        t.renderer = new TestRenderer;
        t.fontTexture = 0;
        showFPS = consoleVisible = false;
        menuVisible = true;
        t.drawGUI();
        ASSERT_EQ(t.drawn.size(), 20u);
        // At 0.12 each, twenty rows would need 2.4 of the height, so they shrink to 0.98 / 20 =
        // 0.049 and leave 0.01 free above and below.
        EXPECT_FLOAT_EQ(t.drawn[0].charHeight, 0.049f);
        EXPECT_NEAR(t.drawn[0].y, 0.01f, 1e-6);
        EXPECT_NEAR(t.drawn[19].y + t.drawn[19].charHeight, 0.99f, 1e-5);
        // A long line shrinks to 98% of the width.
        float w = static_cast<float>(t.drawn[0].text.size());
        EXPECT_FLOAT_EQ(t.drawn[0].charWidth * w, 0.98f);
        EXPECT_NEAR(t.drawn[0].x, 0.01f, 1e-6);
        // Selection takes away blue and the mark takes away green, so an item with both loses
        // both.
        EXPECT_EQ(t.drawn[5].g, 0.0f);
        EXPECT_EQ(t.drawn[5].b, 0.0f);
    }
    platform::quit();
}

}  // namespace
