/*
 * Turns key presses into moves through a menu tree, edits of the selected item, or an action for
 * the application. current points into the tree that root owns, and enter and back move it along
 * the subMenu and parent links. Each menu keeps its own selection, so a sub-menu reopens where it
 * was left.
 */
#include "framework/MenuSystem.h"

#include "framework/KeyCodes.h"

#include <cstring>

// root is declared before current, so it is set by the time current copies it.
MenuSystem::MenuSystem() : root(new Menu), current(root) {}

MenuSystem::~MenuSystem() {
    delete root;
}

bool MenuSystem::enter() {
    MenuItem *item = current->getSelectedItem();
    if (!item || !item->subMenu) return false;
    current = item->subMenu;
    return true;
}

bool MenuSystem::back() {
    if (!current->parent) return false;
    current = current->parent;
    return true;
}

MenuAction MenuSystem::onKey(unsigned key) {
    MenuItem *item = current->getSelectedItem();
    switch (key) {
    case KEY_DOWN:
        current->selectNext();
        return MenuAction::None;
    case KEY_UP:
        current->selectPrevious();
        return MenuAction::None;
    case KEY_ESCAPE:
        return back() ? MenuAction::None : MenuAction::Hide;
    case KEY_LEFT:
        if (item && item->kind != MenuItemKind::Key) current->decrease(current->selected);
        return MenuAction::None;
    case KEY_RIGHT:
        if (item && item->kind != MenuItemKind::Key) current->increase(current->selected);
        return MenuAction::None;
    case KEY_ENTER:
        break;
    default:
        return MenuAction::None;
    }

    // The sub-menu is tried first, so an item that has one opens it even if it also has a value.
    if (!item || enter()) return MenuAction::None;
    if (item->value) {
        if (item->kind != MenuItemKind::Key) {
            current->increase(current->selected);
            return MenuAction::None;
        }
        current->markWaitingForKey();
        return MenuAction::StartKeyCapture;
    }
    // Labels are compared whole and with case, so changing one changes its action; an "Exit" in a
    // sub-menu gives Press.
    if (current == root && strcmp(item->text, "Exit") == 0) return MenuAction::Exit;
    if (current == root && strcmp(item->text, "Toggle Fullscreen") == 0) return MenuAction::ToggleFullscreen;
    return MenuAction::Press;
}
