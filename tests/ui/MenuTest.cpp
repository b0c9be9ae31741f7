/*
 * Checks the menu logic on its own, without an application or drawing: moving the selection,
 * changing bound values, opening and leaving sub-menus, capturing keys and writing item texts.
 * Most of it runs as a table of key sequences, each played on a fresh tree, comparing the selected
 * text, the last action and the bound variables. The menu system reports what it cannot do itself
 * as an action; the helper tree answers only the start of a capture, as an application would.
 */
#include "framework/MenuSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const unsigned ENTER = 13, ESCAPE = 27, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, KEY_W = 87, PAGE_UP = 33;

// Indexed by the value itself, so its three entries match the range 0 to 2 given with it.
const char *const levelNames[] = {"Low", "Medium", "High"};

// A small tree shaped like the framework's: root with a Bool, a named Int,
// the two special actions and a sub-menu holding a key binding.
struct MenuTree {
    // The menu items point at these fields and write through them. A copy of the tree would
    // therefore change the original's values, so each case builds its own.
    bool flag = false;
    int level = 1;
    int binding = 38;
    bool waitingForKey = false;
    MenuSystem menus;
    Menu *configure = nullptr;

    MenuTree() {
        Menu *root = menus.root;
        root->addItem("Alpha contrast: ", &flag, MenuItemKind::Bool, 0, 1);
        root->addItem("Level: ", &level, MenuItemKind::Int, 0, 2, levelNames);
        root->addItem("Toggle Fullscreen");
        configure = new Menu;
        configure->addItem("Forward: ", &binding, MenuItemKind::Key, 0, 0);
        configure->addItem("Other");
        // The result of addItem tells setSubMenu which item opens the sub-menu.
        root->setSubMenu(root->addItem("Configure"), configure);
        root->addItem("Exit");
    }

    // Routes a key as the application does: a running capture takes it first.
    MenuAction press(unsigned key) {
        if (waitingForKey) {
            // The capture ends after one key, whether or not that key was accepted. That is why
            // Escape here restores the old binding and leaves the menu open instead of going back
            // a level.
            menus.current->assignKey(key);
            waitingForKey = false;
            return MenuAction::None;
        }
        MenuAction action = menus.onKey(key);
        // The flag is set only after the key was handled, so the Enter that starts a capture is
        // not itself captured.
        if (action == MenuAction::StartKeyCapture) waitingForKey = true;
        return action;
    }

    std::string selectedText() const {
        MenuItem *item = menus.current->getSelectedItem();
        // An empty menu has no selected item.
        return item ? item->text : "";
    }
};

// In the table, UP, UP goes from the first item past Exit to Configure, and the two Enters after
// it open the sub-menu and start a capture on Forward. The text then shows -?- while the variable
// still holds 38, and only an accepted key such as W changes it to 87. Enter on an Int steps up as
// RIGHT does: level 1 goes to 2 and stays there.
TEST(Menu, KeySequences) {
    struct Case {
        const char *what;
        std::vector<unsigned> keys;
        std::string text;  // selected item afterwards
        MenuAction lastAction;
        bool flag;
        int level;
        int binding;
    } cases[] = {
        {"nothing pressed", {}, "Alpha contrast: False", MenuAction::None, false, 1, 38},
        {"up wraps to the last", {UP}, "Exit", MenuAction::None, false, 1, 38},
        {"down wraps to the first", {UP, DOWN}, "Alpha contrast: False", MenuAction::None, false, 1, 38},
        {"right flips a bool", {RIGHT}, "Alpha contrast: True", MenuAction::None, true, 1, 38},
        {"left flips it too", {RIGHT, LEFT, LEFT}, "Alpha contrast: True", MenuAction::None, true, 1, 38},
        {"enter flips a bool", {ENTER}, "Alpha contrast: True", MenuAction::None, true, 1, 38},
        {"int shows its name", {DOWN, RIGHT}, "Level: High", MenuAction::None, false, 2, 38},
        {"int clamps at max on right and enter", {DOWN, RIGHT, RIGHT, ENTER}, "Level: High", MenuAction::None, false, 2, 38},
        {"int clamps at min", {DOWN, LEFT, LEFT, LEFT}, "Level: Low", MenuAction::None, false, 0, 38},
        {"toggle fullscreen", {DOWN, DOWN, ENTER}, "Toggle Fullscreen", MenuAction::ToggleFullscreen, false, 1, 38},
        {"exit", {UP, ENTER}, "Exit", MenuAction::Exit, false, 1, 38},
        {"enter opens a sub-menu", {DOWN, DOWN, DOWN, ENTER}, "Forward: Up Arrow", MenuAction::None, false, 1, 38},
        {"escape goes back", {DOWN, DOWN, DOWN, ENTER, ESCAPE}, "Configure", MenuAction::None, false, 1, 38},
        {"escape at the root hides", {ESCAPE}, "Alpha contrast: False", MenuAction::Hide, false, 1, 38},
        {"capture starts", {UP, UP, ENTER, ENTER}, "Forward: -?-", MenuAction::StartKeyCapture, false, 1, 38},
        {"capture takes W", {UP, UP, ENTER, ENTER, KEY_W}, "Forward: W", MenuAction::None, false, 1, 87},
        {"escape cancels a capture", {UP, UP, ENTER, ENTER, ESCAPE}, "Forward: Up Arrow", MenuAction::None, false, 1, 38},
        {"an unnamed key cancels", {UP, UP, ENTER, ENTER, PAGE_UP}, "Forward: Up Arrow", MenuAction::None, false, 1, 38},
        {"left and right leave keys alone", {UP, UP, ENTER, LEFT, RIGHT}, "Forward: Up Arrow", MenuAction::None, false, 1, 38},
        {"other items go to the application", {UP, UP, ENTER, DOWN, ENTER}, "Other", MenuAction::Press, false, 1, 38},
        {"other keys do nothing", {KEY_W, PAGE_UP}, "Alpha contrast: False", MenuAction::None, false, 1, 38},
    };
    for (const Case &c : cases) {
        MenuTree f;
        MenuAction action = MenuAction::None;
        // Only the last key's action is kept, so a case ending after a finished capture expects
        // None although an earlier key gave StartKeyCapture.
        for (unsigned key : c.keys) action = f.press(key);
        EXPECT_EQ(f.selectedText(), c.text) << c.what;
        EXPECT_EQ(action, c.lastAction) << c.what;
        EXPECT_EQ(f.flag, c.flag) << c.what;
        EXPECT_EQ(f.level, c.level) << c.what;
        EXPECT_EQ(f.binding, c.binding) << c.what;
    }
}

TEST(Menu, EmptyMenuIgnoresEverythingButEscape) {
    MenuSystem menus;
    Menu *empty = new Menu;
    menus.root->setSubMenu(menus.root->addItem("Set Fullscreen mode"), empty);
    // Opens the sub-menu of the selected item, which is the only one in the root.
    ASSERT_TRUE(menus.enter());
    for (unsigned key : {UP, DOWN, LEFT, RIGHT, ENTER}) EXPECT_EQ(menus.onKey(key), MenuAction::None);
    EXPECT_EQ(menus.current, empty);
    // Moving up wraps to the last item, and with none there the index must stay at 0 instead of
    // becoming -1.
    EXPECT_EQ(empty->selected, 0);
    // Leaving a sub-menu is handled inside, so it gives None; only Escape at the root asks the
    // application to hide the menu.
    EXPECT_EQ(menus.onKey(ESCAPE), MenuAction::None);
    EXPECT_EQ(menus.current, menus.root);
}

TEST(Menu, ValueTextReplacesWhatFollowsTheLastColon) {
    int v = 7;
    // The label has colons of its own, so cutting at the first would lose the 12:30. The space
    // after the last one is kept.
    MenuItem item("Time: 12:30: ", &v, MenuItemKind::Int, 0, 10, nullptr);
    EXPECT_STREQ(item.text, "Time: 12:30: 7");
    item.setValueText("abc");
    EXPECT_STREQ(item.text, "Time: 12:30: abc");

    // A key without a name shows nothing; a value outside a names table a number.
    int unnamed = 27;
    // 27 is Escape, which has no name here; this is also why it cannot be bound and serves to
    // cancel a capture.
    MenuItem key("Menu: ", &unnamed, MenuItemKind::Key, 0, 0, nullptr);
    EXPECT_STREQ(key.text, "Menu: ");
    int outside = 5;
    // Creating an item shows the value as it stands, without forcing it into the range 0 to 2.
    MenuItem named("Level: ", &outside, MenuItemKind::Int, 0, 2, levelNames);
    EXPECT_STREQ(named.text, "Level: 5");
}

TEST(Menu, SetMarkedMarksExactlyOneItem) {
    Menu m;
    for (int i = 0; i < 3; i++) m.addItem("x");
    // Marked directly, not through setMarked, which therefore has to clear the other items as well
    // as mark its own.
    m.items[0]->marked = true;
    m.setMarked(2);
    EXPECT_FALSE(m.items[0]->marked);
    EXPECT_FALSE(m.items[1]->marked);
    EXPECT_TRUE(m.items[2]->marked);
}

}  // namespace
