/*
 * Builds the table of the framework's keys and turns such a table into text, as a compact legend
 * or as aligned help lines. Entries hold pointers to the bindings, and keysOf reads the codes
 * through them only when text is made, so a rebound key shows its new name in the next text. The
 * bindings must therefore outlive the table.
 */
#include "framework/KeyHelp.h"

#include "framework/Application.h"
#include "framework/Config.h"
#include "framework/KeyNames.h"

namespace {

// The entry's keys as the legend and the menus name them ("Up Arrow, Down Arrow").
String keysOf(const KeyHelp &entry) {
    if (!entry.bindings[0]) return String(entry.fixedKey ? entry.fixedKey : "");
    String keys;
    // The limit of 4 matters for an entry that fills all the places, such as the movement keys,
    // which has no null at its end.
    for (unsigned i = 0; i < 4 && entry.bindings[i]; i++) {
        if (i > 0) keys += ", ";
        keys += getKeyLabel(*entry.bindings[i]);
    }
    return keys;
}

}  // namespace

void Application::listKeys(Array<KeyHelp> &keys) const {
    const KeyHelp framework[] = {
        {{&keyForward, &keyBackward, &keyLeft, &keyRight}, nullptr, ": move", "move forward, back, left, right", true},
        {{&keyUp}, nullptr, "up", "move up", true},
        {{&keyDown}, nullptr, "down", "move down", false},
        {{&keyResetCamera}, nullptr, "start", "back to the start", false},
        {{}, "click", ": mouse look", "into the window: the mouse turns the camera", false},
        {{&keyToggleFPS}, nullptr, "fps", "frame rate and legend on or off", true},
        {{&keyMenu}, nullptr, "menu", "menu (mode, contrast, samples, textures, keys, display, mouse)", false},
        {{&keyConsole}, nullptr, "console", "console (its commands below; type \"help\" there)", false},
        {{&keyScreenshot}, nullptr, "screenshot", "screenshot", false},
        {{&keyFrameGraph}, nullptr, "graph", "frame-time graph on or off", true},
        {{&keyLoupe}, nullptr, "loupe", "loupe: the spot around the focus enlarged 4 times, on or off", false},
        {{}, "Alt+Enter", "fullscreen", "fullscreen and back", false},
        {{}, "Escape", "mouse, quit", "releases the mouse; pressed again, quits", false},
    };
    // Added after whatever the array already holds; nothing is cleared.
    for (const KeyHelp &entry : framework) keys.add(entry);
}

String describeKeyTable(const Array<KeyHelp> &keys) {
    String text;
    for (unsigned i = 0; i < keys.getCount(); i++) {
        const KeyHelp &entry = keys[i];
        // The separator belongs to the entry that follows it. With movement on W, S, A and D, up
        // on Space and down on C, the text starts "W, S, A, D: move", then a new line with "Space
        // up", the dot and "C down".
        if (i > 0) text += entry.newLine ? "\n" : " \xB7 ";
        text += keysOf(entry);
        // Punctuation joins the word to the keys: "Up Arrow, ...: move".
        if (entry.legend[0] != ':' && entry.legend[0] != ',') text += " ";
        text += entry.legend;
    }
    return text;
}

void printKeyTable(FILE *out, const Array<KeyHelp> &keys) {
    const int column = 22;
    for (unsigned i = 0; i < keys.getCount(); i++) {
        String name = keysOf(keys[i]);
        // A name too long for the column has the description on a line of its own.
        if (int(name.getLength()) > column)
            fprintf(out, "  %s\n  %-*s  %s\n", name.getString(), column, "", keys[i].help);
        else
            fprintf(out, "  %-*s  %s\n", column, name.getString(), keys[i].help);
    }
}
