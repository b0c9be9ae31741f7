// Feeds arbitrary bytes to the model reader, checks the texture units of what
// it accepted and runs the lightmap pass over it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "scene/LightmapCoords.h"
#include "scene/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    FILE *file = fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (!file) return 0;
    Model model;
    if (model.loadFromStream(file)) {
        // Nothing accepted names a texture unit OpenGL has no name for.
        for (unsigned b = 0; b < model.batches.getCount(); b++) {
            const Array<VertexAttribute> &attributes = model.batches[b]->attributes;
            for (unsigned i = 0; i < attributes.getCount(); i++) {
                if (attributes[i].kind == ATT_TEXCOORD && attributes[i].unit >= MAX_TEXTURE_COORD_UNITS) abort();
            }
        }
        assignLightmapCoords(model);
    }
    fclose(file);
    return 0;
}
