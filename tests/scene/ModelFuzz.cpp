// Feeds arbitrary bytes to the model reader, then runs the lightmap pass over
// whatever it accepted.
#include <cstdint>
#include <cstdio>

#include "scene/LightmapCoords.h"
#include "scene/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    FILE *file = fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (!file) return 0;
    Model model;
    if (model.loadFromStream(file)) assignLightmapCoords(model);
    fclose(file);
    return 0;
}
