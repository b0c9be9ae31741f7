#pragma once

// The framework's key codes are the Windows virtual-key codes; these are the
// ones the menu, the console and the window handling test for by name.
const unsigned KEY_BACKSPACE = 8;
const unsigned KEY_ENTER = 13;
const unsigned KEY_ESCAPE = 27;
const unsigned KEY_LEFT = 37;
const unsigned KEY_UP = 38;
const unsigned KEY_RIGHT = 39;
const unsigned KEY_DOWN = 40;
const unsigned KEY_INSERT = 45;
const unsigned KEY_DELETE = 46;
const unsigned KEY_C = 67;
