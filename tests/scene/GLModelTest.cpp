/*
 * Checks that batches draw the same picture from buffer objects as from client memory, and which
 * GL state drawing leaves behind. The helpers build a three-column scene, draw it and read back 64
 * by 64 pixels, so a test can compare whole images or probe single pixels. Tests switch the global
 * GL_ARB_vertex_buffer_object to choose the path and then call createBuffers before drawing, since
 * that call updates the buffer names. The fixture puts the flag back after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "scene/GLModel.h"
#include "tests/support/GLTestContext.h"

namespace {

// Clip-space position and an RGBA colour: 16 bytes a vertex.
struct ColorVertex {
    float x, y;
    unsigned char rgba[4];
    float pad;
};

// Copies the vertices and indices into malloc'd blocks of the batch's own. An indexSize other than
// 2 is written as four bytes an index, so it must be 2 or 4. An empty idx gives nIndices 0 and no
// index block, and the batch is then drawn in vertex order.
void setBatch(GLModelBatch &b, const std::vector<ColorVertex> &verts, const std::vector<uint32_t> &idx,
              uint32_t indexSize, uint32_t primitive) {
    b.nVertices = uint32_t(verts.size());
    b.vertexSize = sizeof(ColorVertex);
    b.vertices = static_cast<unsigned char *>(malloc(verts.size() * sizeof(ColorVertex)));
    memcpy(b.vertices, verts.data(), verts.size() * sizeof(ColorVertex));
    b.attributes.add({ATT_VERTEX, ATT_FLOAT, 2, 0, 0});
    b.attributes.add({ATT_COLOR, ATT_UNSIGNED_BYTE, 4, 8, 0});
    b.primitiveType = primitive;
    b.nIndices = uint32_t(idx.size());
    b.indexSize = indexSize;
    if (!idx.empty()) {
        b.indices = static_cast<unsigned char *>(malloc(idx.size() * indexSize));
        for (size_t i = 0; i < idx.size(); i++) {
            if (indexSize == 2) {
                uint16_t v = uint16_t(idx[i]);
                memcpy(b.indices + 2 * i, &v, 2);
            } else {
                memcpy(b.indices + 4 * i, &idx[i], 4);
            }
        }
    }
}

// Three batches side by side: red triangles with 16-bit indices on the left,
// green ones with 32-bit indices in the middle, a blue quad drawn in vertex
// order on the right.
void makeScene(GLModel &model) {
    // Each column is 2/3 wide in clip space, so across 64 pixels the borders fall near x = 21.3
    // and 42.7; the probes at x = 10, 32 and 54 lie well inside.
    const float columns[3] = {-1.0f, -1.0f / 3, 1.0f / 3};
    const unsigned char colours[3][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (int c = 0; c < 3; c++) {
        float l = columns[c], r = l + 2.0f / 3;
        std::vector<ColorVertex> v = {{l, -1, {}, 0}, {r, -1, {}, 0}, {r, 1, {}, 0}, {l, 1, {}, 0}};
        for (ColorVertex &cv : v) memcpy(cv.rgba, colours[c], 4);
        auto *batch = static_cast<GLModelBatch *>(model.newBatch());
        model.batches.add(batch);
        if (c == 2) setBatch(*batch, v, {}, 2, PRIM_QUADS);
        else setBatch(*batch, v, {0, 1, 2, 0, 2, 3}, c == 0 ? 2 : 4, PRIM_TRIANGLES);
    }
}

// Draws batch by batch over opaque black, so a batch that draws nothing shows as black. A row is
// 256 bytes, a multiple of GL's default pack alignment of 4, so the rows come back without gaps.
std::vector<unsigned char> drawAndRead(GLModel &model) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (unsigned i = 0; i < model.batches.getCount(); i++) static_cast<GLModelBatch *>(model.batches[i])->draw();
    glFinish();
    std::vector<unsigned char> pixels(64 * 64 * 4);
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Row 0 is the bottom one, as glReadPixels returns it: (10, 10) is byte (10 * 64 + 10) * 4 = 2600.
const unsigned char *pixel(const std::vector<unsigned char> &p, int x, int y) {
    return &p[(y * 64 + x) * 4];
}

class GLModelTest : public GLTest {
protected:
    void TearDown() override {
        // The flag is global and a test may end with it false, which would carry over into the
        // next one.
        GL_ARB_vertex_buffer_object = hadBuffers;
        GLTest::TearDown();
    }
    bool hadBuffers = GL_ARB_vertex_buffer_object;
};

} // namespace

TEST_F(GLModelTest, BufferObjectsAndClientArraysGiveTheSamePixels) {
    ASSERT_TRUE(GL_ARB_vertex_buffer_object);
    GLModel model;
    makeScene(model);

    // Client arrays first: without the extension no buffer names are made.
    GL_ARB_vertex_buffer_object = false;
    ASSERT_TRUE(model.createBuffers());
    auto *unindexed = static_cast<GLModelBatch *>(model.batches[2]);
    EXPECT_EQ(unindexed->vertexBuffer, 0u);
    std::vector<unsigned char> fromMemory = drawAndRead(model);

    GL_ARB_vertex_buffer_object = true;
    ASSERT_TRUE(model.createBuffers());
    for (unsigned i = 0; i < 3; i++) EXPECT_NE(static_cast<GLModelBatch *>(model.batches[i])->vertexBuffer, 0u) << i;
    EXPECT_NE(static_cast<GLModelBatch *>(model.batches[1])->indexBuffer, 0u);
    EXPECT_EQ(unindexed->indexBuffer, 0u);
    // The buffers hold the vertices: spoiling the memory copy changes nothing.
    for (unsigned i = 0; i < 3; i++) memset(model.batches[i]->vertices, 0, 4 * sizeof(ColorVertex));
    std::vector<unsigned char> fromBuffers = drawAndRead(model);
    // Starting from -1 keeps a query that wrote nothing from passing as 0. A buffer left bound
    // would make later client-array pointers be read as offsets into it.
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &bound);
    EXPECT_EQ(bound, 0);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB, &bound);
    EXPECT_EQ(bound, 0);

    EXPECT_EQ(fromMemory, fromBuffers);
    const unsigned char red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255}, blue[4] = {0, 0, 255, 255};
    // The probes fall in both halves of the split rectangles: (10, 10) lies below the left
    // column's diagonal, (32, 50) above the middle one's.
    EXPECT_EQ(memcmp(pixel(fromBuffers, 10, 10), red, 4), 0);
    EXPECT_EQ(memcmp(pixel(fromBuffers, 32, 50), green, 4), 0);
    EXPECT_EQ(memcmp(pixel(fromBuffers, 54, 20), blue, 4), 0);
    EXPECT_EQ(memcmp(pixel(fromMemory, 1, 62), red, 4), 0);
}

TEST_F(GLModelTest, BufferNamesOfAContextWithoutBuffersAreNotUsed) {
    GLModel model;
    makeScene(model);
    ASSERT_TRUE(model.createBuffers());
    std::vector<unsigned char> expected = drawAndRead(model);
    // A later context without buffer objects: the batch draws from memory.
    GL_ARB_vertex_buffer_object = false;
    ASSERT_TRUE(model.createBuffers());
    EXPECT_EQ(static_cast<GLModelBatch *>(model.batches[0])->vertexBuffer, 0u);
    EXPECT_EQ(drawAndRead(model), expected);
}

TEST_F(GLModelTest, TextureUnitsAreSelectedAndArraysDisabledAfterDrawing) {
    ASSERT_NE(glClientActiveTextureARB, nullptr);
    GLModel model;
    makeScene(model);
    GLModelBatch &batch = *static_cast<GLModelBatch *>(model.batches[0]);
    ASSERT_TRUE(batch.addAttribute(ATT_TEXCOORD, ATT_FLOAT, 1, 0));
    // The two attributes widen the vertices from 16 to 20 and then 28 bytes, so they have to be
    // added before createBuffers copies the vertices.
    ASSERT_TRUE(batch.addAttribute(ATT_TEXCOORD, ATT_FLOAT, 2, 1));
    ASSERT_TRUE(model.createBuffers());
    drawAndRead(model);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    GLint active = 0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE_ARB, &active);
    EXPECT_EQ(active, GL_TEXTURE1_ARB);
    // The enable bit of the texture coordinate array belongs to the active client unit, so each
    // unit is selected before it is asked.
    for (GLenum unit : {GL_TEXTURE0_ARB, GL_TEXTURE1_ARB}) {
        glClientActiveTextureARB(unit);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY)) << unit;
    }
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
}

TEST_F(GLModelTest, ABatchWithAUnitTheContextCannotAddressIsNotDrawn) {
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_COORDS_ARB, &units);
    // With a single unit, the last one would be unit 0 and the closing check could not tell a
    // selection from the reset before drawing.
    ASSERT_GT(units, 1);
    GLModel model;
    makeScene(model);
    // The last unit the context has is drawn; the one after it is not.
    GLModelBatch &last = *static_cast<GLModelBatch *>(model.batches[0]);
    GLModelBatch &beyond = *static_cast<GLModelBatch *>(model.batches[1]);
    last.attributes.add({ATT_TEXCOORD, ATT_FLOAT, 2, 0, uint32_t(units - 1)});
    beyond.attributes.add({ATT_TEXCOORD, ATT_FLOAT, 2, 0, uint32_t(units)});
    EXPECT_TRUE(last.createBuffers());
    EXPECT_FALSE(beyond.createBuffers());
    // One refused batch makes the whole model's call fail, yet the red batch can still be drawn
    // below.
    EXPECT_FALSE(model.createBuffers());
    EXPECT_EQ(beyond.vertexBuffer, 0u);

    glClientActiveTextureARB(GL_TEXTURE0_ARB);
    std::vector<unsigned char> pixels = drawAndRead(model);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const unsigned char red[4] = {255, 0, 0, 255}, black[4] = {0, 0, 0, 255};
    EXPECT_EQ(memcmp(pixel(pixels, 10, 10), red, 4), 0);
    EXPECT_EQ(memcmp(pixel(pixels, 32, 50), black, 4), 0);
    GLint active = 0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE_ARB, &active);
    EXPECT_EQ(active, GLint(GL_TEXTURE0_ARB + units - 1));
}
