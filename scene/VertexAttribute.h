#pragma once

#include <cstdint>

// Attribute kinds, component types and primitive types, stored as 32-bit
// unsigned values in memory and in model files.
enum AttributeKind : uint32_t {
    ATT_VERTEX = 0,   // position
    ATT_NORMAL = 1,   // normal (always three components)
    ATT_TEXCOORD = 2, // texture coordinate of one texture unit
    ATT_COLOR = 3,
};

enum AttributeType : uint32_t {
    ATT_FLOAT = 0,         // 4 bytes a component
    ATT_UNSIGNED_BYTE = 1, // 1 byte a component
};

enum PrimitiveType : uint32_t {
    PRIM_TRIANGLES = 0,
    PRIM_QUADS = 1,
    PRIM_TRIANGLE_STRIP = 2,
    PRIM_LINES = 3,
};

// Where one attribute lies inside an interleaved vertex; the same 20 bytes
// in a model file.
struct VertexAttribute {
    uint32_t kind;   // AttributeKind
    uint32_t type;   // AttributeType
    uint32_t size;   // components, 1 to 4
    uint32_t offset; // bytes from the start of the vertex
    uint32_t unit;   // texture unit of an ATT_TEXCOORD attribute, else unused
};

// OpenGL names no texture unit past GL_TEXTURE31.
const uint32_t MAX_TEXTURE_COORD_UNITS = 32;

// Bytes of one component of the given type.
inline uint32_t attributeTypeSize(uint32_t type) { return type == ATT_UNSIGNED_BYTE ? 1 : 4; }
