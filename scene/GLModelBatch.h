#pragma once

#include "scene/ModelBatch.h"

// A batch that OpenGL draws with the client-array interface, from buffer
// objects when the context has them and from the arrays in memory otherwise.
class GLModelBatch : public ModelBatch {
public:
    GLModelBatch() : vertexBuffer(0), indexBuffer(0), drawable(true) {}

    // Copies vertices and indices into new buffer objects of the current
    // context. Without buffer objects the batch draws from memory. The names
    // of an earlier context are dropped, not deleted: they went with it.
    // False, with no buffers and the batch not drawn on this context, when a
    // texture coordinate is for a unit the context cannot address.
    bool createBuffers();
    // Draws with the current state; leaves the client-active texture unit at
    // the unit of the last texture-coordinate attribute.
    void draw();

    unsigned vertexBuffer; // 0 when none
    unsigned indexBuffer;  // 0 when none
    bool drawable;         // every texture unit addressable by the last context
};
