#pragma once

#include "platform/Platform.h"

#include <cstddef>
#include <string>

// The settings file: one "Name=value" line per setting, a name of printable
// characters without '=' and a decimal signed 32-bit value. Lines that are
// no such entry are kept as they stand and otherwise ignored.
namespace platform {

// Larger files are not settings files: they are refused, not read, and
// never written.
const size_t MAX_SETTINGS_FILE_SIZE = 1 << 20;

// Every entry of the text, in order, through take.
void parseSettingsText(const char *text, size_t size, void (*take)(void *context, const StoredValue &value),
                       void *context);
// The text with each value written in place of the first entry of its name
// (compared without regard to case), else of the first line that is no
// entry but begins with its name and '=' (a value of another type), else
// appended; every other line as it was.
std::string updateSettingsText(const char *text, size_t size, const StoredValue *values, unsigned count);

}  // namespace platform
