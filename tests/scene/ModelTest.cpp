/*
 * Tests reading and writing model files, and adding attributes to a batch that was read. Bytes and
 * twoBatchFile build a small correct file in memory, put32 overwrites one field at a known offset,
 * and loadBytes passes the result through a temporary file to loadFromStream. Refused input is
 * expected to leave the model without batches. Load errors go to a shared log, which takeErrors
 * reads and empties so that one case does not show up in the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "foundation/ErrorLog.h"
#include "scene/Model.h"
#include "tests/support/TempDir.h"

namespace {

// Little-endian model file bytes, built field by field.
struct Bytes {
    std::vector<unsigned char> data;
    // Low byte first whatever the host's order: 0x01020304 becomes 04 03 02 01. Returning the
    // object lets a record be written as one chain.
    Bytes &u32(uint32_t v) {
        for (int i = 0; i < 4; i++) data.push_back((v >> (8 * i)) & 0xff);
        return *this;
    }
    Bytes &f32(float f) {
        uint32_t v;
        memcpy(&v, &f, 4);
        return u32(v);
    }
    Bytes &u16(uint16_t v) {
        data.push_back(v & 0xff);
        data.push_back(v >> 8);
        return *this;
    }
};

// Offsets into the file made by twoBatchFile, for the hostile cases.
const size_t BATCH0 = 8;                     // first batch record
// A batch record is six 32-bit fields, 24 bytes; an attribute is five, 20 bytes, in the order
// kind, component type, size, offset, unit. With the 8-byte header this puts ATTR0 at 32, ATTR1 at
// 52, INDEX0 at 132, BATCH1 at 144 and INDEX1 at 224, in a file of 236 bytes. A change to the
// layout in twoBatchFile has to be matched here.
const size_t ATTR0 = BATCH0 + 24;            // its position attribute
const size_t ATTR1 = ATTR0 + 20;             // its texture-coordinate attribute
const size_t INDEX0 = ATTR1 + 20 + 3 * 20;   // its first 16-bit index
const size_t BATCH1 = INDEX0 + 6 * 2;        // second batch record
const size_t INDEX1 = BATCH1 + 24 + 20 + 3 * 12; // its first 32-bit index

// Two batches: three 20-byte vertices (position, texture coordinate) with six
// 16-bit indices as triangles, then three 12-byte positions with three 32-bit
// indices as lines.
Bytes twoBatchFile() {
    Bytes b;
    b.u32(0xdeadbeef).u32(2);
    // The fields are vertex count, index count, vertex size, index size, primitive type and
    // attribute count.
    b.u32(3).u32(6).u32(20).u32(2).u32(PRIM_TRIANGLES).u32(2);
    b.u32(ATT_VERTEX).u32(ATT_FLOAT).u32(3).u32(0).u32(0);
    b.u32(ATT_TEXCOORD).u32(ATT_FLOAT).u32(2).u32(12).u32(0);
    for (int v = 0; v < 3; v++) b.f32(v).f32(2 * v).f32(3 * v).f32(0.5f).f32(0.25f * v);
    for (uint16_t i : {0, 1, 2, 2, 1, 0}) b.u16(i);
    b.u32(3).u32(3).u32(12).u32(4).u32(PRIM_LINES).u32(1);
    b.u32(ATT_VERTEX).u32(ATT_FLOAT).u32(3).u32(0).u32(0);
    for (int v = 0; v < 9; v++) b.f32(-v);
    for (uint32_t i : {2, 0, 1}) b.u32(i);
    return b;
}

void put32(Bytes &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b.data[at + i] = (v >> (8 * i)) & 0xff;
}

bool loadBytes(Model &model, const std::vector<unsigned char> &data) {
    FILE *f = tmpfile();
    if (!f) return false;
    // An empty vector's data may be null, which fwrite must not be given.
    bool written = data.empty() || fwrite(data.data(), 1, data.size(), f) == data.size();
    // Reading has to start at the first byte, and a stream that was written must be repositioned
    // before it is read.
    rewind(f);
    bool loaded = written && model.loadFromStream(f);
    fclose(f);
    return loaded;
}

// The error log's text, emptied for the next case.
std::string takeErrors() {
    char *joined = joinErrors();
    // The text is copied before the block is freed, which is the caller's job.
    std::string text = joined;
    free(joined);
    clearErrors();
    return text;
}

} // namespace

TEST(ModelFile, ReadsBatchesWithAndWithoutIndicesOfBothSizes) {
    Model model;
    ASSERT_TRUE(loadBytes(model, twoBatchFile().data));
    ASSERT_EQ(model.batches.getCount(), 2u);

    const ModelBatch &a = *model.batches[0];
    EXPECT_EQ(a.nVertices, 3u);
    EXPECT_EQ(a.vertexSize, 20u);
    EXPECT_EQ(a.primitiveType, PRIM_TRIANGLES);
    ASSERT_EQ(a.attributes.getCount(), 2u);
    // Reading leaves no spare room in the array: its capacity equals the count in the record.
    EXPECT_EQ(a.attributes.getCapacity(), 2u);
    EXPECT_EQ(a.attributes[1].kind, ATT_TEXCOORD);
    EXPECT_EQ(a.attributes[1].offset, 12u);
    float y2;
    // Vertex 2 starts at byte 40 and its y at 44; the builder stored 2 * v there, so 4.
    memcpy(&y2, a.vertices + 2 * 20 + 4, 4);
    EXPECT_EQ(y2, 4.0f);
    ASSERT_EQ(a.nIndices, 6u);
    EXPECT_EQ(a.getIndex(1), 1u);
    EXPECT_EQ(a.getIndex(3), 2u);

    const ModelBatch &b = *model.batches[1];
    EXPECT_EQ(b.indexSize, 4u);
    EXPECT_EQ(b.primitiveType, PRIM_LINES);
    EXPECT_EQ(b.getIndex(0), 2u);
    EXPECT_EQ(b.getIndex(2), 1u);
}

TEST(ModelFile, EmptyModelAndUnindexedBatch) {
    Model empty;
    EXPECT_TRUE(loadBytes(empty, Bytes().u32(7).u32(0).data));
    EXPECT_EQ(empty.batches.getCount(), 0u);

    // A batch without indices is followed directly by the next record.
    Bytes b;
    b.u32(0).u32(2);
    for (int batch = 0; batch < 2; batch++) {
        b.u32(2).u32(0).u32(4).u32(2).u32(PRIM_TRIANGLE_STRIP).u32(1);
        b.u32(ATT_COLOR).u32(ATT_UNSIGNED_BYTE).u32(4).u32(0).u32(0);
        b.u32(0x01020304 * (batch + 1)).u32(0x05060708);
    }
    Model model;
    ASSERT_TRUE(loadBytes(model, b.data));
    ASSERT_EQ(model.batches.getCount(), 2u);
    EXPECT_EQ(model.batches[1]->nIndices, 0u);
    EXPECT_EQ(model.batches[1]->indices, nullptr);
    // The second batch's first word is 0x01020304 * 2 = 0x02040608, whose low byte, 0x08, comes
    // first. A reader that took index bytes after the first batch would be out of step here.
    EXPECT_EQ(model.batches[1]->vertices[0], 0x08);
}

TEST(ModelFile, WriterRoundTripsEveryByte) {
    Bytes original = twoBatchFile();
    Model model;
    ASSERT_TRUE(loadBytes(model, original.data));
    TempDir dir;
    std::string path = dir.file("roundtrip.tmdl");
    ASSERT_TRUE(model.saveToFile(path.c_str()));

    FILE *f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // One byte more than expected, so that an overlong file shows as a longer vector rather than
    // being cut to the right length.
    std::vector<unsigned char> written(original.data.size() + 1);
    size_t n = fread(written.data(), 1, written.size(), f);
    fclose(f);
    written.resize(n);
    // Everything but the ignored first header field is the same.
    put32(original, 0, 0);
    EXPECT_EQ(written, original.data);

    Model reread;
    EXPECT_TRUE(reread.loadFromFile(path.c_str()));
    EXPECT_EQ(reread.batches.getCount(), 2u);
}

TEST(ModelFile, AMissingFileIsQuietAndOneThatCannotBeReadIsLoggedByName) {
    clearErrors();
    Model model;
    EXPECT_FALSE(model.loadFromFile("/nonexistent/Map.tmdl"));
    EXPECT_EQ(takeErrors(), "");
    // A failed save must log nothing either: its text would otherwise turn up in the first
    // comparison of the loop below.
    EXPECT_FALSE(model.saveToFile("/nonexistent/Map.tmdl"));

    // A folder, a FIFO (which must not be waited on) and a truncated file.
    TempDir dir;
    std::string fifo = waitingFile(dir, "fifo.tmdl"), cut = dir.file("cut.tmdl");
    ASSERT_FALSE(fifo.empty());
    Bytes full = twoBatchFile();
    FILE *f = fopen(cut.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Leaves out the last byte, which belongs to the second batch's last index.
    fwrite(full.data.data(), 1, full.data.size() - 1, f);
    fclose(f);
    for (const std::string &path : {dir.path, fifo, cut}) {
        EXPECT_FALSE(model.loadFromFile(path.c_str())) << path;
        EXPECT_EQ(model.batches.getCount(), 0u) << path;
        EXPECT_EQ(takeErrors(), "Couldn't load \"" + path + "\"\n");
    }
}

TEST(ModelFile, EveryTruncationIsRefusedAndLeavesModelAsItWas) {
    Bytes full = twoBatchFile();
    Model model;
    ASSERT_TRUE(loadBytes(model, Bytes().u32(0).u32(0).data));
    // Runs over lengths 0 to 235, so the file ends at each possible place, between fields and
    // inside them. The model is reused, and a batch kept from a failed load would show in the
    // count.
    for (size_t len = 0; len < full.data.size(); len++) {
        std::vector<unsigned char> cut(full.data.begin(), full.data.begin() + len);
        EXPECT_FALSE(loadBytes(model, cut)) << "length " << len;
        EXPECT_EQ(model.batches.getCount(), 0u) << "length " << len;
    }
}

TEST(ModelFile, HostileRecordsAreRefused) {
    struct Case {
        const char *what;
        // Changes a fresh copy of the correct file, so a refusal comes from this case's damage and
        // not from an earlier one's.
        std::function<void(Bytes &)> spoil;
    };
    // Several values would pass a check done in too few bits. 0x10000 * 0x10000 and 0x80000000 * 2
    // both wrap to 0 in 32 bits, and offset 0xfffffffc plus 8 bytes wraps to 4. Index 0x00010001
    // cut to 16 bits would be 1, which is in range. Others sit right at a limit: two floats at
    // offset 12 end exactly at 20, so 13 is the first offset that fails.
    const Case cases[] = {
        {"batch count beyond the file", [](Bytes &b) { put32(b, 4, 3); }},
        {"attribute count beyond the file", [](Bytes &b) { put32(b, BATCH0 + 20, 0x10000000); }},
        {"vertex bytes overflowing 32 bits", [](Bytes &b) { put32(b, BATCH0, 0x10000); put32(b, BATCH0 + 8, 0x10000); }},
        {"index bytes overflowing 32 bits", [](Bytes &b) { put32(b, BATCH0 + 4, 0x80000000); }},
        {"zero-byte vertices", [](Bytes &b) { put32(b, BATCH1 + 4, 0); put32(b, BATCH1 + 8, 0); put32(b, BATCH1 + 20, 0); }},
        {"index size 3", [](Bytes &b) { put32(b, BATCH0 + 12, 3); }},
        {"primitive type 4", [](Bytes &b) { put32(b, BATCH0 + 16, 4); }},
        {"attribute kind 4", [](Bytes &b) { put32(b, ATTR1, 4); }},
        {"component type 2", [](Bytes &b) { put32(b, ATTR1 + 4, 2); }},
        {"size 0", [](Bytes &b) { put32(b, ATTR1 + 8, 0); }},
        {"size 5", [](Bytes &b) { put32(b, ATTR1 + 8, 5); }},
        {"attribute past the vertex end", [](Bytes &b) { put32(b, ATTR1 + 12, 13); }},
        {"attribute offset wrapping 32 bits", [](Bytes &b) { put32(b, ATTR1 + 12, 0xfffffffc); }},
        {"normal reading three floats past the vertex", [](Bytes &b) { put32(b, ATTR1, ATT_NORMAL); }},
        // Attributes OpenGL refuses to point at, which would draw from the previous batch's arrays.
        {"position of one component", [](Bytes &b) { put32(b, ATTR0 + 8, 1); }},
        {"colour of two components", [](Bytes &b) { put32(b, ATTR1, ATT_COLOR); }},
        {"texture coordinate of bytes", [](Bytes &b) { put32(b, ATTR1 + 4, ATT_UNSIGNED_BYTE); }},
        {"texture coordinate for unit 32, past the last one OpenGL names", [](Bytes &b) { put32(b, ATTR1 + 16, 32); }},
        {"texture coordinate for unit 100", [](Bytes &b) { put32(b, ATTR1 + 16, 100); }},
        {"normal of bytes", [](Bytes &b) { put32(b, ATTR1, ATT_NORMAL); put32(b, ATTR1 + 4, ATT_UNSIGNED_BYTE); }},
        {"16-bit index equal to the vertex count", [](Bytes &b) { b.data[INDEX0 + 4] = 3; }},
        {"32-bit index far beyond the vertex count", [](Bytes &b) { put32(b, INDEX1 + 8, 0x00010001); }},
    };
    for (const Case &c : cases) {
        Bytes b = twoBatchFile();
        c.spoil(b);
        Model model;
        EXPECT_FALSE(loadBytes(model, b.data)) << c.what;
        EXPECT_EQ(model.batches.getCount(), 0u) << c.what;
    }
}

TEST(ModelBatch, AddAttributeGrowsVerticesWithZeros) {
    Model model;
    ASSERT_TRUE(loadBytes(model, twoBatchFile().data));
    ModelBatch &batch = *model.batches[0];
    // Taken before the call, which may move the vertex block as it widens it.
    std::vector<unsigned char> before(batch.vertices, batch.vertices + 3 * 20);

    ASSERT_TRUE(batch.addAttribute(ATT_TEXCOORD, ATT_FLOAT, 2, 1));
    EXPECT_EQ(batch.vertexSize, 28u);
    ASSERT_EQ(batch.attributes.getCount(), 3u);
    EXPECT_EQ(batch.attributes[2].offset, 20u);
    EXPECT_EQ(batch.attributes[2].unit, 1u);
    for (int v = 0; v < 3; v++) {
        // Old bytes are found at a stride of 20 and new ones at 28; the 8 appended to each vertex
        // must read 0.
        EXPECT_EQ(memcmp(batch.vertices + v * 28, before.data() + v * 20, 20), 0) << v;
        for (int i = 20; i < 28; i++) EXPECT_EQ(batch.vertices[v * 28 + i], 0) << v << ":" << i;
    }

    // The same kind and unit again, of any kind, changes nothing.
    EXPECT_FALSE(batch.addAttribute(ATT_TEXCOORD, ATT_UNSIGNED_BYTE, 4, 1));
    EXPECT_FALSE(batch.addAttribute(ATT_VERTEX, ATT_FLOAT, 3, 0));
    EXPECT_EQ(batch.vertexSize, 28u);
    EXPECT_EQ(batch.attributes.getCount(), 3u);
    // Nor does a texture coordinate for a unit OpenGL has no name for.
    EXPECT_FALSE(batch.addAttribute(ATT_TEXCOORD, ATT_FLOAT, 2, 32));
    // Units run from 0 to 31, so 32 is the first one refused, and the vertices must not have been
    // widened for it.
    EXPECT_EQ(batch.vertexSize, 28u);
    // A colour on unit 0 is new even though a unit-0 texture coordinate exists.
    EXPECT_TRUE(batch.addAttribute(ATT_COLOR, ATT_UNSIGNED_BYTE, 4, 0));
    // The four colour bytes take the size from 28 to 32.
    EXPECT_EQ(batch.vertexSize, 32u);
}
