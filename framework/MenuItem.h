#pragma once

#include <cstdint>

class Menu;

// How a menu item edits and shows the variable it points at.
enum class MenuItemKind : int32_t {
    Key = 0,   // an int key binding, shown by its key name
    Bool = 1,  // a bool, shown as "True" or "False"
    Int = 2,   // an int in [minValue, maxValue], shown as a number or a name
};

// One line of a menu. Items with a value carry it after their label's last
// colon: "Forward: " showing key 38 reads "Forward: Up Arrow".
class MenuItem {
public:
    // Copies text; value, when given, is shown at once. names, when given,
    // holds maxValue - minValue + 1 texts and is not owned.
    MenuItem(const char *text, void *value, MenuItemKind kind, int minValue, int maxValue,
             const char *const *names);
    ~MenuItem();
    MenuItem(const MenuItem &) = delete;
    MenuItem &operator=(const MenuItem &) = delete;

    // Replaces whatever follows the colon and blank of the label.
    void setValueText(const char *s);
    // Shows the variable's current value.
    void showValue();

    char *text;
    Menu *subMenu;
    void *value;
    MenuItemKind kind;
    int minValue, maxValue;
    const char *const *names;
    bool marked;
};
