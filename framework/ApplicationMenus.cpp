/*
 * Builds the standard menu tree and carries out what the user picks in it. The root leads to
 * Configure, which holds the display modes and the controls; onMenuKey passes each key to
 * MenuSystem and acts on the MenuAction that comes back. The display mode list has to exist before
 * initGUI runs, or that submenu stays empty.
 */
#include "framework/Application.h"
#include "framework/DisplayModeList.h"
#include "framework/MenuSystem.h"

#include <cstdio>

void Application::initGUI() {
    Menu *root = menus->root;
    root->addItem("Toggle Fullscreen");

    configureMenu = new Menu;
    displayModeMenu = new Menu;
    // Entry i shows mode i; the configured size is marked whatever its refresh rate.
    unsigned nModes = displayModes ? displayModes->getModeCount() : 0;
    // The menu is new and gets one item per mode in list order, which lets onMenuItemPress use the
    // selected item's index as a mode index.
    for (unsigned i = 0; i < nModes; i++) {
        const DisplayMode &mode = displayModes->getMode(i);
        char text[32];
        // Two ints of at most 11 characters, the X and the terminator need 24 bytes, so 32 always
        // suffice.
        snprintf(text, sizeof(text), "%dX%d", mode.width, mode.height);
        int index = displayModeMenu->addItem(text);
        if (mode.width == fullscreenWidth && mode.height == fullscreenHeight) {
            displayModeMenu->items[static_cast<unsigned>(index)]->marked = true;
        }
    }
    configureMenu->setSubMenu(configureMenu->addItem("Set Fullscreen mode"), displayModeMenu);

    controlsMenu = new Menu;
    controlsMenu->addItem("Invert Mouse: ", &invertMouse, MenuItemKind::Bool, 0, 1);
    // Each item receives the address of the setting itself, not its value, so these variables must
    // outlive the menu.
    const struct {
        const char *label;
        int *binding;
    } bindings[] = {
        {"Forward: ", &keyForward},          {"Backward: ", &keyBackward}, {"Left: ", &keyLeft},
        {"Right: ", &keyRight},              {"Up: ", &keyUp},             {"Down: ", &keyDown},
        {"Reset camera: ", &keyResetCamera}, {"Toggle Fps: ", &keyToggleFPS}, {"Menu: ", &keyMenu},
        {"Console: ", &keyConsole},          {"Screenshot: ", &keyScreenshot}, {"Frame graph: ", &keyFrameGraph},
        {"Loupe: ", &keyLoupe},
    };
    for (const auto &b : bindings) controlsMenu->addItem(b.label, b.binding, MenuItemKind::Key, 0, 0);
    configureMenu->setSubMenu(configureMenu->addItem("Controls"), controlsMenu);

    root->setSubMenu(root->addItem("Configure"), configureMenu);
    root->addItem("Exit");
}

bool Application::onMenuItemPress() {
    if (menus->current != displayModeMenu || !displayModes) return false;
    int i = displayModeMenu->selected;
    // The selection is signed, so a negative one is refused before the cast could turn it into a
    // huge index.
    if (i < 0 || static_cast<unsigned>(i) >= displayModes->getModeCount()) return false;
    // Taken by the next fullscreen window, not now.
    const DisplayMode &mode = displayModes->getMode(static_cast<unsigned>(i));
    fullscreenWidth = mode.width;
    fullscreenHeight = mode.height;
    refreshRate = mode.refreshRate;
    displayModeMenu->setMarked(i);
    return true;
}

void Application::onMenuKey(unsigned key) {
    switch (menus->onKey(key)) {
    case MenuAction::None:
        break;
    case MenuAction::Hide:
        menuVisible = false;
        break;
    case MenuAction::StartKeyCapture:
        waitingForKey = true;
        break;
    case MenuAction::Exit:
        closeWindow();
        break;
    case MenuAction::ToggleFullscreen:
        // The setting is flipped before the close is requested, so the window made next sees the
        // new value.
        toggleFullscreen();
        closeWindow();
        break;
    case MenuAction::Press:
        // A virtual call, so a derived class can handle its own items; the result is not used
        // here.
        onMenuItemPress();
        break;
    }
}
