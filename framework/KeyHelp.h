#pragma once

#include "foundation/Array.h"
#include "foundation/String.h"

#include <cstdio>

// One entry of the table of keys the program answers. The legend and --help
// are both written from that table, so a key added to it shows in both.
struct KeyHelp {
    const int *bindings[4]; // bindings named together by their current keys, null-ended
    const char *fixedKey;   // the key when no binding holds it ("Alt+Enter", "click")
    const char *legend;     // the legend's word after the key ("fps"); one starting with ':' or ',' follows it at once
    const char *help;       // what --help says it does
    bool newLine;           // the legend starts a new line with it
};

// The legend's lines: "KEY word" entries joined by " \xB7 ", a new line where
// an entry asks for one (not before the first).
String describeKeyTable(const Array<KeyHelp> &keys);
// --help's lines: each entry's keys in a column, what it does beside them.
void printKeyTable(FILE *out, const Array<KeyHelp> &keys);
