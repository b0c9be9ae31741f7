/*
 * Keeps a batch's vertices and indices as the raw bytes of the model file, and reads, checks,
 * writes and widens them. readFromFile empties the batch and hands over to readRecord, which
 * compares the claimed sizes with the bytes available before it allocates, then checks attributes
 * and indices. Once a record is accepted, its attributes lie within vertexSize and its indices
 * below nVertices, which drawing and the lightmap code build on. Both blocks come from malloc or
 * calloc and are released with free.
 */
#include "scene/ModelBatch.h"

#include <cstdlib>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "model files are read and written as they lie in memory");

namespace {

const uint64_t RECORD_HEAD_SIZE = 6 * sizeof(uint32_t);

// Bytes an attribute takes inside a vertex, as OpenGL reads it.
uint64_t attributeBytes(const VertexAttribute &a) {
    // glNormalPointer takes no component count, so a float normal occupies 12 bytes whatever its
    // size field says.
    uint32_t components = a.kind == ATT_NORMAL ? 3 : a.size;
    return uint64_t(components) * attributeTypeSize(a.type);
}

bool isValidAttribute(const VertexAttribute &a, uint32_t vertexSize) {
    if (a.kind > ATT_COLOR || a.type > ATT_UNSIGNED_BYTE || a.size < 1 || a.size > 4) return false;
    if (a.kind == ATT_TEXCOORD && a.unit >= MAX_TEXTURE_COORD_UNITS) return false;
    // Only what OpenGL takes: a pointer call it refuses would leave the array
    // pointing at the previous batch's vertices. Bytes are for colours alone;
    // positions have two components or more, colours three or more.
    if (a.type == ATT_UNSIGNED_BYTE && a.kind != ATT_COLOR) return false;
    if ((a.kind == ATT_VERTEX && a.size < 2) || (a.kind == ATT_COLOR && a.size < 3)) return false;
    // The sum is made in 64 bits, so an offset near the 32-bit limit cannot wrap. Three floats at
    // offset 12 need a vertex of at least 24 bytes.
    return uint64_t(a.offset) + attributeBytes(a) <= vertexSize;
}

// Reads n bytes into a new malloc'd block (null when n is 0).
bool readBlock(FILE *file, uint64_t n, unsigned char **block) {
    *block = nullptr;
    if (n == 0) return true;
    *block = static_cast<unsigned char *>(malloc(size_t(n)));
    // On a short read the block stays with the caller's pointer; readFromFile then frees it
    // through release.
    return *block && fread(*block, 1, size_t(n), file) == n;
}

} // namespace

ModelBatch::ModelBatch()
    : vertices(nullptr), indices(nullptr), nVertices(0), nIndices(0), vertexSize(0), indexSize(0),
      primitiveType(PRIM_TRIANGLES) {}

ModelBatch::~ModelBatch() {
    free(vertices);
    free(indices);
}

void ModelBatch::release() {
    free(vertices);
    free(indices);
    // Cleared so that the destructor or another release does not free the same blocks twice.
    vertices = indices = nullptr;
    nVertices = nIndices = vertexSize = indexSize = 0;
    attributes.setCount(0);
}

bool ModelBatch::readFromFile(FILE *file, uint64_t available) {
    release();
    if (readRecord(file, available)) return true;
    release();
    return false;
}

bool ModelBatch::readRecord(FILE *file, uint64_t available) {
    uint32_t head[6];
    if (available < RECORD_HEAD_SIZE || fread(head, sizeof(head), 1, file) != 1) return false;
    available -= RECORD_HEAD_SIZE;
    nVertices = head[0];
    nIndices = head[1];
    vertexSize = head[2];
    indexSize = head[3];
    primitiveType = head[4];
    uint32_t nAttributes = head[5];

    // Every product is of two 32-bit values, so none overflows 64 bits.
    uint64_t attributeBytesInFile = uint64_t(nAttributes) * sizeof(VertexAttribute);
    uint64_t vertexBytes = uint64_t(nVertices) * vertexSize;
    uint64_t indexBytes = uint64_t(nIndices) * indexSize;
    if (primitiveType > PRIM_LINES || (nIndices && indexSize != 2 && indexSize != 4)) return false;
    // Zero-byte vertices would let a tiny file claim billions of them.
    if (nVertices && !vertexSize) return false;
    // Subtracts step by step, as adding the three sizes could overflow; each difference is taken
    // after the test before it has shown it is not negative. With 100 bytes available and 20 of
    // attributes, 96 bytes of vertices exceed the remaining 80 and are refused.
    if (attributeBytesInFile > available || vertexBytes > available - attributeBytesInFile ||
        indexBytes > available - attributeBytesInFile - vertexBytes)
        return false;

    // Follows the size check, so the array cannot grow beyond what the file can fill.
    attributes.setCount(nAttributes);
    if (nAttributes && fread(attributes.getArray(), sizeof(VertexAttribute), nAttributes, file) != nAttributes)
        return false;
    for (unsigned i = 0; i < nAttributes; i++) {
        if (!isValidAttribute(attributes[i], vertexSize)) return false;
    }

    if (!readBlock(file, vertexBytes, &vertices) || !readBlock(file, indexBytes, &indices)) return false;
    // Runs after both blocks are loaded, because getIndex reads from indices and trusts indexSize.
    for (uint32_t i = 0; i < nIndices; i++) {
        if (getIndex(i) >= nVertices) return false;
    }
    return true;
}

bool ModelBatch::writeToFile(FILE *file) const {
    uint32_t head[6] = {nVertices, nIndices, vertexSize, indexSize, primitiveType, attributes.getCount()};
    if (fwrite(head, sizeof(head), 1, file) != 1) return false;
    size_t vertexBytes = size_t(nVertices) * vertexSize;
    size_t indexBytes = indices ? size_t(nIndices) * indexSize : 0;
    return fwrite(attributes.getArray(), sizeof(VertexAttribute), attributes.getCount(), file) == attributes.getCount() &&
           fwrite(vertices, 1, vertexBytes, file) == vertexBytes && fwrite(indices, 1, indexBytes, file) == indexBytes;
}

bool ModelBatch::addAttribute(uint32_t kind, uint32_t type, uint32_t size, uint32_t unit) {
    if (kind > ATT_COLOR || type > ATT_UNSIGNED_BYTE || size < 1 || size > 4 || findAttribute(kind, unit)) return false;
    if (kind == ATT_TEXCOORD && unit >= MAX_TEXTURE_COORD_UNITS) return false;
    // The new attribute starts where the old vertex ended: two floats added to a 12-byte vertex
    // get offset 12, and the vertex becomes 20 bytes. A sum that wraps comes out smaller than
    // before, which the next test catches.
    uint32_t newSize = vertexSize + size * attributeTypeSize(type);
    if (newSize < vertexSize) return false;
    unsigned char *grown = nullptr;
    if (nVertices) {
        // calloc zeroes the block, so the bytes behind each copied vertex are the new attribute's
        // initial value.
        grown = static_cast<unsigned char *>(calloc(nVertices, newSize));
        if (!grown) return false;
        for (uint32_t v = 0; vertexSize && v < nVertices; v++) {
            memcpy(grown + size_t(v) * newSize, vertices + size_t(v) * vertexSize, vertexSize);
        }
    }
    // The batch changes from here on, after the allocation has succeeded, so a failure above
    // leaves it as it was. vertexSize still holds the old size, which is the new attribute's
    // offset.
    attributes.add(VertexAttribute{kind, type, size, vertexSize, unit});
    free(vertices);
    vertices = grown;
    vertexSize = newSize;
    return true;
}

const VertexAttribute *ModelBatch::findAttribute(uint32_t kind, uint32_t unit) const {
    for (unsigned i = 0; i < attributes.getCount(); i++) {
        // The unit is compared for kinds that do not use it as well, so a search must pass the
        // value stored with the attribute.
        if (attributes[i].kind == kind && attributes[i].unit == unit) return &attributes[i];
    }
    return nullptr;
}

uint32_t ModelBatch::getIndex(uint32_t i) const {
    if (indexSize == 2) {
        uint16_t index;
        // Copying the bytes avoids reading them through a pointer of another type. The caller
        // keeps i below nIndices; it is not checked here.
        memcpy(&index, indices + size_t(i) * 2, sizeof(index));
        return index;
    }
    uint32_t index;
    memcpy(&index, indices + size_t(i) * 4, sizeof(index));
    return index;
}
