#pragma once

#include <string>

// The program's own text (console, key names, font) is Latin-1, one byte a
// character; file names and the system's texts are UTF-8.

// Latin-1 text as UTF-8.
std::string latin1ToUtf8(const char *text);
// UTF-8 text as Latin-1: each character above U+00FF, and each byte that is
// no part of a UTF-8 character, becomes '?'.
std::string utf8ToLatin1(const char *text);
