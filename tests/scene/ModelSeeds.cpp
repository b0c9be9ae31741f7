// Writes a few small model files into the folder given as the argument.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "scene/Model.h"

namespace {

// vertexSize must be at least 12, since the unsigned vertexSize - 12 below would wrap, and
// nVertices must not be 0 when there are indices, because of the modulo.
void addBatch(Model &model, uint32_t nVertices, uint32_t vertexSize, uint32_t nIndices, uint32_t indexSize,
              uint32_t primitive) {
    ModelBatch *b = model.newBatch();
    model.batches.add(b);
    b->nVertices = nVertices;
    b->vertexSize = vertexSize;
    b->nIndices = nIndices;
    b->indexSize = indexSize;
    b->primitiveType = primitive;
    b->attributes.add({ATT_VERTEX, ATT_FLOAT, 3, 0, 0});
    if (vertexSize >= 20) b->attributes.add({ATT_TEXCOORD, ATT_FLOAT, 2, 12, 0});
    b->vertices = static_cast<unsigned char *>(malloc(nVertices * vertexSize));
    for (uint32_t v = 0; v < nVertices; v++) {
        float p[3] = {float(v % 2) * 200, float(v / 2) * 300, 1};
        memcpy(b->vertices + v * vertexSize, p, sizeof(p));
        // Clears what follows the position, so no uninitialised malloc bytes end up in the file.
        memset(b->vertices + v * vertexSize + 12, 0, vertexSize - 12);
    }
    if (nIndices) {
        b->indices = static_cast<unsigned char *>(malloc(nIndices * indexSize));
        for (uint32_t i = 0; i < nIndices; i++) {
            // The modulo keeps each index below nVertices: with 4 vertices the run is 0, 3, 2, 1,
            // 0, 3.
            uint32_t index = (i * 7) % nVertices;
            // Copies the low bytes of the index, which come first on a little-endian machine.
            memcpy(b->indices + i * indexSize, &index, indexSize);
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) return 1;
    std::string dir = argv[1];
    Model empty;
    Model quads;
    addBatch(quads, 4, 20, 6, 2, PRIM_TRIANGLES);
    addBatch(quads, 8, 20, 12, 2, PRIM_TRIANGLES);
    Model mixed;
    // Three positions without indices, so no index block is made.
    addBatch(mixed, 3, 12, 0, 0, PRIM_LINES);
    addBatch(mixed, 5, 24, 9, 4, PRIM_TRIANGLE_STRIP);
    bool ok = empty.saveToFile((dir + "/empty.tmdl").c_str()) && quads.saveToFile((dir + "/quads.tmdl").c_str()) &&
              mixed.saveToFile((dir + "/mixed.tmdl").c_str());
    return ok ? 0 : 1;
}
