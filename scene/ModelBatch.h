#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"
#include "scene/VertexAttribute.h"

// One piece of a model: an interleaved vertex array, an optional index array,
// the attributes that describe a vertex, and a primitive type.
class ModelBatch {
public:
    ModelBatch();
    virtual ~ModelBatch();

    ModelBatch(const ModelBatch &) = delete;
    ModelBatch &operator=(const ModelBatch &) = delete;

    // Reads one batch record from file, which holds at most `available` more
    // bytes. Refuses (false, batch left empty) a short record, sizes that
    // overflow or exceed the file, unknown kinds, types, sizes or primitive
    // types, attributes OpenGL cannot draw (texture units past the last one
    // OpenGL names among them) or reaching outside the vertex, and
    // index values at or beyond the vertex count.
    bool readFromFile(FILE *file, uint64_t available);
    // Writes the batch as one record; false when a write fails.
    bool writeToFile(FILE *file) const;

    // Appends an attribute at the end of every vertex, zero-filled. False,
    // and nothing changed, when the batch has one of that kind and unit or
    // the attribute is one the reader refuses.
    bool addAttribute(uint32_t kind, uint32_t type, uint32_t size, uint32_t unit);

    // Returns the attribute of that kind and unit, or null.
    const VertexAttribute *findAttribute(uint32_t kind, uint32_t unit) const;

    // Index i, read as 16 bits when indexSize is 2 and as 32 bits otherwise,
    // as OpenGL reads it.
    uint32_t getIndex(uint32_t i) const;

    unsigned char *vertices; // nVertices * vertexSize bytes
    unsigned char *indices;  // nIndices * indexSize bytes, null when not indexed
    uint32_t nVertices;
    uint32_t nIndices;    // 0: draw the vertices in order
    uint32_t vertexSize;  // bytes from one vertex to the next
    uint32_t indexSize;   // 2: 16-bit indices, anything else 32-bit
    Array<VertexAttribute> attributes;
    uint32_t primitiveType;

private:
    bool readRecord(FILE *file, uint64_t available);
    void release();
};
