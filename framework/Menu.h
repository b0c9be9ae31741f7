#pragma once

#include "foundation/Array.h"
#include "framework/MenuItem.h"

// A list of items with one highlighted; sub-menus link back through parent.
class Menu {
public:
    Menu();
    ~Menu();
    Menu(const Menu &) = delete;
    Menu &operator=(const Menu &) = delete;

    // Appends an item and returns its index. Without a value it is a plain
    // item: an action or a sub-menu entry.
    int addItem(const char *text, void *value = nullptr, MenuItemKind kind = MenuItemKind::Key, int minValue = 0,
                int maxValue = 1, const char *const *names = nullptr);
    // Hangs menu under item index; the item owns it from then on.
    void setSubMenu(int index, Menu *menu);
    // Marks item index and unmarks every other item.
    void setMarked(int index);

    void selectNext();
    void selectPrevious();
    // Step a Bool (flip) or Int (clamped) item; other items stay as they are.
    void decrease(int index);
    void increase(int index);
    // Ends a key capture on the selected item: a key with a name becomes the
    // binding; any other key cancels and the old binding shows again.
    void assignKey(unsigned key);
    void markWaitingForKey();

    // The highlighted item, or null in an empty menu.
    MenuItem *getSelectedItem() const;

    Array<MenuItem *> items;
    Menu *parent;
    int selected;

private:
    MenuItem *itemAt(int index) const;
    void step(int index, int delta);
};
