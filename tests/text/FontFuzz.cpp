// Feeds arbitrary bytes to the font reader and measures a string with what it
// read.
#include <cstdint>
#include <cstdio>

#include "text/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    FILE *file = fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (!file) return 0;
    BitmapFont font;
    if (font.loadFromStream(file)) font.getStringWidth("Fps: 60\n\xff", -1);
    fclose(file);
    return 0;
}
