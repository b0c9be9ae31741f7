#pragma once

#include "framework/Menu.h"

// What a key press in the menu asks of the application, beyond what the
// menu tree does to itself.
enum class MenuAction {
    None,
    Hide,              // Escape at the root: close the menu
    StartKeyCapture,   // the next key press goes to assignKey
    Exit,              // the root's "Exit"
    ToggleFullscreen,  // the root's "Toggle Fullscreen"
    Press,             // any other plain item: the application decides
};

// The menu tree and the menu being shown. current survives hiding the menu.
class MenuSystem {
public:
    MenuSystem();
    ~MenuSystem();
    MenuSystem(const MenuSystem &) = delete;
    MenuSystem &operator=(const MenuSystem &) = delete;

    // Opens the selected item's sub-menu; false when it has none.
    bool enter();
    // Goes up to the parent menu; false at the root.
    bool back();

    // Menu navigation by Windows virtual-key code.
    MenuAction onKey(unsigned key);

    Menu *root;
    Menu *current;
};
