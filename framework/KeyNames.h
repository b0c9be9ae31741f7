#pragma once

// The name the menus show for a key code, or null for keys that have no name
// (and so cannot be bound), such as Escape and Alt.
const char *getKeyName(int code);
// The name of a bound key for a legend, "" for a key without one.
const char *getKeyLabel(int code);
