/*
 * Holds a list of items it owns, moves a wrapping selection through them and edits the variables
 * they point at. Single items are looked up through itemAt, whose null for a bad index makes the
 * callers do nothing. An edit writes the variable first and then has the item rebuild its text.
 */
#include "framework/Menu.h"

#include "framework/KeyNames.h"

Menu::Menu() : parent(nullptr), selected(0) {}

Menu::~Menu() {
    for (unsigned i = 0; i < items.getCount(); i++) delete items[i];
}

int Menu::addItem(const char *text, void *value, MenuItemKind kind, int minValue, int maxValue,
                  const char *const *names) {
    return static_cast<int>(items.add(new MenuItem(text, value, kind, minValue, maxValue, names)));
}

void Menu::setSubMenu(int index, Menu *menu) {
    MenuItem *item = itemAt(index);
    // For a bad index nothing is linked, and the caller still owns menu.
    if (!item) return;
    item->subMenu = menu;
    menu->parent = this;
}

void Menu::setMarked(int index) {
    // An index outside the list, such as -1, leaves no item marked.
    for (unsigned i = 0; i < items.getCount(); i++) items[i]->marked = static_cast<int>(i) == index;
}

void Menu::selectNext() {
    int n = static_cast<int>(items.getCount());
    if (n == 0) return;
    selected = selected + 1 >= n ? 0 : selected + 1;
}

void Menu::selectPrevious() {
    int n = static_cast<int>(items.getCount());
    if (n == 0) return;
    selected = selected <= 0 ? n - 1 : selected - 1;
}

void Menu::decrease(int index) {
    step(index, -1);
}

void Menu::increase(int index) {
    step(index, 1);
}

void Menu::step(int index, int delta) {
    MenuItem *item = itemAt(index);
    if (!item || !item->value) return;
    if (item->kind == MenuItemKind::Bool) {
        bool *b = static_cast<bool *>(item->value);
        *b = !*b;
    } else if (item->kind == MenuItemKind::Int) {
        int *v = static_cast<int *>(item->value);
        // The limit is tested before stepping: with a maximum of 4, 3 becomes 4 and 4 stays, and a
        // limit at the end of int's range cannot overflow.
        if (delta < 0) {
            *v = *v <= item->minValue ? item->minValue : *v - 1;
        } else {
            *v = *v >= item->maxValue ? item->maxValue : *v + 1;
        }
    } else {
        return;
    }
    item->showValue();
}

void Menu::assignKey(unsigned key) {
    // The kind is not checked before an int is written, so the selected item must be a Key item,
    // as it is when onKey returns StartKeyCapture.
    MenuItem *item = getSelectedItem();
    if (!item || !item->value) return;
    int code = static_cast<int>(key);
    if (getKeyName(code)) *static_cast<int *>(item->value) = code;
    // Runs for a cancelled capture too, to replace the "-?-".
    item->showValue();
}

void Menu::markWaitingForKey() {
    MenuItem *item = getSelectedItem();
    if (item) item->setValueText("-?-");
}

MenuItem *Menu::getSelectedItem() const {
    return itemAt(selected);
}

MenuItem *Menu::itemAt(int index) const {
    if (index < 0 || index >= static_cast<int>(items.getCount())) return nullptr;
    return items[static_cast<unsigned>(index)];
}
