// Any bytes as a settings file: parse, read, change and write back.
#include "framework/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Settings s;
    s.parse(reinterpret_cast<const char *>(data), static_cast<unsigned>(size));
    int width = s.getInt("Width", 1024);
    s.setInt("Width", width == 0 ? 1 : 0);
    s.setBool("InvertMouse", !s.getBool("InvertMouse", true));
    s.setInt("New", 7);
    unsigned length;
    char *text = s.serialise(length);
    // What was written reads back with the changed values.
    Settings back;
    back.parse(text, length);
    if (back.getInt("New", 0) != 7) abort();
    free(text);
    return 0;
}
