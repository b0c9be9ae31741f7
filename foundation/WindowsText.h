#pragma once

#include <string>

// Windows only: the program's UTF-8 paths and texts as the wide characters
// Windows takes, and back, and Windows' error codes as errno values.

// UTF-8 as UTF-16; "" for text that is not UTF-8.
std::wstring toWide(const char *text);
// UTF-16 as UTF-8.
std::string fromWide(const wchar_t *text);
// A path Windows gave, as UTF-8 with '/' between names.
std::string pathFromWide(const wchar_t *path);
// The errno value nearest to a GetLastError code.
int errnoFromWindowsError(unsigned long error);
// Sets errno from GetLastError; for returning false after a failed call.
bool failWithWindowsError();
