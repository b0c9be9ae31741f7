// Any bytes as a settings file: read, change and write back.
#include "platform/posix/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <string>

namespace {

// The first value of each name, as the settings read it.
struct Found {
    bool haveWidth = false, haveFresh = false;
    int width = 1024, fresh = 0;
};

void take(void *context, const platform::StoredValue &value)
{
    Found &found = *static_cast<Found *>(context);
    if (strcasecmp(value.name, "Width") == 0 && !found.haveWidth) {
        found.haveWidth = true;
        found.width = value.value;
    }
    if (strcasecmp(value.name, "New") == 0 && !found.haveFresh) {
        found.haveFresh = true;
        found.fresh = value.value;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    Found before;
    platform::parseSettingsText(text, size, take, &before);
    const platform::StoredValue changed[] = {{"Width", before.width == 0 ? 1 : 0}, {"InvertMouse", 1}, {"New", 7}};
    std::string written = platform::updateSettingsText(text, size, changed, 3);
    // What was written reads back with the changed values.
    Found after;
    platform::parseSettingsText(written.data(), written.size(), take, &after);
    if (after.fresh != 7 || after.width != changed[0].value) abort();
    return 0;
}
