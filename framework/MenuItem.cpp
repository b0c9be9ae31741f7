/*
 * Keeps a label and its value in one heap string and rebuilds it whenever the value is shown.
 * showValue turns the variable into text by kind, and setValueText puts that after the last colon.
 * The item also owns its sub-menu, so deleting an item frees the whole branch below it.
 */
#include "framework/MenuItem.h"

#include "framework/KeyNames.h"
#include "framework/Menu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

MenuItem::MenuItem(const char *label, void *value, MenuItemKind kind, int minValue, int maxValue,
                   const char *const *names)
    : text(nullptr), subMenu(nullptr), value(value), kind(kind), minValue(minValue), maxValue(maxValue),
      names(names), marked(false) {
    if (!label) label = "";
    size_t n = strlen(label);
    text = static_cast<char *>(malloc(n + 1));
    memcpy(text, label, n + 1);
    // Must follow the copy of the label, because setValueText reads text.
    if (value) showValue();
}

MenuItem::~MenuItem() {
    free(text);
    delete subMenu;
}

void MenuItem::setValueText(const char *s) {
    size_t len = strlen(text);
    // Without a colon the whole text is kept and s is appended, so an item with a value needs a
    // colon in its label.
    const char *colon = strrchr(text, ':');
    // Keep the label up to the colon and the blank after it.
    size_t keep = colon ? static_cast<size_t>(colon - text) + 2 : len;
    // A label may end in its colon: "Jump:" gives 6, cut back to 5.
    if (keep > len) keep = len;
    size_t n = strlen(s);
    char *t = static_cast<char *>(malloc(keep + n + 1));
    memcpy(t, text, keep);
    memcpy(t + keep, s, n + 1);
    free(text);
    text = t;
}

void MenuItem::showValue() {
    if (!value) return;
    switch (kind) {
    case MenuItemKind::Key: {
        const char *name = getKeyName(*static_cast<int *>(value));
        setValueText(name ? name : "");
        break;
    }
    case MenuItemKind::Bool:
        setValueText(*static_cast<bool *>(value) ? "True" : "False");
        break;
    case MenuItemKind::Int: {
        int v = *static_cast<int *>(value);
        // A value outside the range has no entry in the names table.
        if (names && v >= minValue && v <= maxValue) {
            // With minValue 1, a 3 shows names[2].
            setValueText(names[v - minValue]);
        } else {
            char number[16];
            snprintf(number, sizeof(number), "%d", v);
            setValueText(number);
        }
        break;
    }
    }
}
