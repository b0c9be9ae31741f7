/*
 * Draws a batch through OpenGL's client arrays, either from buffer objects or straight from
 * memory. createBuffers comes first, with the context current: it settles whether the batch is
 * drawable there and uploads the vertex and index bytes when buffer objects are offered. draw then
 * points a client array at each attribute, issues the primitives and disables the arrays again.
 * The two sources share one attribute loop and differ in the base address, an offset into the
 * bound buffer or a pointer into memory.
 */
#include "scene/GLModelBatch.h"

#include <cstdint>

#include "opengl/GLExtensions.h"

namespace {

// Indexed by PrimitiveType, so the order has to follow that enum.
const GLenum primitiveModes[] = {GL_TRIANGLES, GL_QUADS, GL_TRIANGLE_STRIP, GL_LINES};
// Indexed by AttributeKind in the same way; draw skips kinds past ATT_COLOR before it looks here.
const GLenum clientArrays[] = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY};

GLenum componentType(uint32_t type) {
    return type == ATT_UNSIGNED_BYTE ? GL_UNSIGNED_BYTE : GL_FLOAT;
}

void selectClientUnit(uint32_t unit) {
    if (glClientActiveTextureARB) glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
}

// How many texture units the current context takes client texture
// coordinates for: GL_MAX_TEXTURE_COORDS where the context has programmable
// stages, which may give more coordinate sets than fixed-function units.
uint32_t textureCoordUnits() {
    GLint units = 1;
    if (glClientActiveTextureARB) glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    if (GL_ARB_fragment_program || GL_ARB_vertex_shader || GL_ARB_fragment_shader) {
        GLint coords = 0;
        glGetIntegerv(GL_MAX_TEXTURE_COORDS_ARB, &coords);
        // The larger count wins: with 4 units and 8 coordinate sets the result is 8, so units 0 to
        // 7 pass the test in createBuffers.
        if (coords > units) units = coords;
    }
    return units < 1 ? 1u : uint32_t(units);
}

void drawPrimitives(const GLModelBatch &b, bool fromIndexBuffer) {
    GLenum mode = primitiveModes[b.primitiveType];
    if (!b.nIndices) {
        glDrawArrays(mode, 0, GLsizei(b.nVertices));
        return;
    }
    if (fromIndexBuffer) glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, b.indexBuffer);
    // While an index buffer is bound OpenGL takes the last argument as a byte offset into it, so
    // null means the buffer's first index.
    glDrawElements(mode, GLsizei(b.nIndices), b.indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                   fromIndexBuffer ? nullptr : b.indices);
    // Left bound, it would make a later draw from memory have its index pointer read as an offset.
    if (fromIndexBuffer) glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
}

} // namespace

bool GLModelBatch::createBuffers() {
    vertexBuffer = indexBuffer = 0;
    // A coordinate for a unit the context cannot address would raise
    // GL_INVALID_ENUM and land on whatever client unit was active.
    uint32_t units = textureCoordUnits();
    drawable = true;
    for (unsigned i = 0; i < attributes.getCount(); i++) {
        if (attributes[i].kind == ATT_TEXCOORD && attributes[i].unit >= units) drawable = false;
    }
    if (!drawable) return false;
    if (!GL_ARB_vertex_buffer_object) return true;
    glGenBuffersARB(1, &vertexBuffer);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, vertexBuffer);
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, GLsizeiptrARB(size_t(nVertices) * vertexSize), vertices, GL_STATIC_DRAW_ARB);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    if (nIndices) {
        glGenBuffersARB(1, &indexBuffer);
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, indexBuffer);
        glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, GLsizeiptrARB(size_t(nIndices) * indexSize), indices,
                        GL_STATIC_DRAW_ARB);
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    }
    return true;
}

void GLModelBatch::draw() {
    if (!nVertices || !drawable) return;
    // Names made while buffer objects were offered mean nothing without them.
    bool fromVertexBuffer = GL_ARB_vertex_buffer_object && vertexBuffer;
    bool fromIndexBuffer = GL_ARB_vertex_buffer_object && indexBuffer;
    // Each gl*Pointer call records the buffer bound at that moment, so the binding has to come
    // before the loop.
    if (fromVertexBuffer) glBindBufferARB(GL_ARRAY_BUFFER_ARB, vertexBuffer);

    GLsizei stride = GLsizei(vertexSize);
    for (unsigned i = 0; i < attributes.getCount(); i++) {
        const VertexAttribute &a = attributes[i];
        const void *address = fromVertexBuffer ? reinterpret_cast<const void *>(uintptr_t(a.offset)) : vertices + a.offset;
        GLenum type = componentType(a.type);
        switch (a.kind) {
        case ATT_VERTEX: glVertexPointer(GLint(a.size), type, stride, address); break;
        case ATT_NORMAL: glNormalPointer(type, stride, address); break;
        case ATT_TEXCOORD:
            // Both the pointer call and the glEnableClientState below act on the client-active
            // unit, so the unit is selected before either.
            selectClientUnit(a.unit);
            glTexCoordPointer(GLint(a.size), type, stride, address);
            break;
        case ATT_COLOR: glColorPointer(GLint(a.size), type, stride, address); break;
        // This continues the for loop, so an unknown kind does not reach the clientArrays lookup.
        default: continue;
        }
        glEnableClientState(clientArrays[a.kind]);
    }

    // An unknown primitive type draws nothing, as OpenGL would with a bad mode.
    if (primitiveType <= PRIM_LINES) drawPrimitives(*this, fromIndexBuffer);

    // Mirrors the loop above, unit selection included; an array left enabled would be read by the
    // next batch even if that batch lacks the attribute.
    for (unsigned i = 0; i < attributes.getCount(); i++) {
        const VertexAttribute &a = attributes[i];
        if (a.kind > ATT_COLOR) continue;
        if (a.kind == ATT_TEXCOORD) selectClientUnit(a.unit);
        glDisableClientState(clientArrays[a.kind]);
    }
    if (fromVertexBuffer) glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}
