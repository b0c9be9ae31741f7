/*
 * Uploads images and files through the renderer, then asks GL itself what each texture holds: its
 * levels, formats, texels, filters and wrapping. A test gets an id from addTexture or loadTexture,
 * binds the texture behind it with bindForReading and compares the parameters and bytes GL gives
 * back with an image or a table of cases. Other tests cover refused formats, the reuse of ids and
 * the error log. The compressed tests share a DXT5 file written before each of them.
 */
#include "tests/renderer/RendererTest.h"

#include "opengl/GLExtensions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using TextureTest = RendererTest;

GLint getLevelParameter(GLenum target, int level, GLenum name) {
    // GL leaves the value alone when a query fails, so an error reads as 0 and not as a random
    // number.
    GLint value = 0;
    glGetTexLevelParameteriv(target, level, name, &value);
    return value;
}

GLint getParameter(GLenum target, GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(target, name, &value);
    return value;
}

// Binds a texture on the active unit for reading back; the test draws nothing after.
GLenum bindForReading(const Texture &t) {
    // GL keeps 1D and 2D textures on separate targets, so every later query must use the target
    // returned here.
    GLenum target = t.type == TEXTYPE_1D ? GL_TEXTURE_1D : GL_TEXTURE_2D;
    glBindTexture(target, t.glName);
    return target;
}

// An image to upload, the internal format GL must then report, and the client format and type in
// which the texels read back match the image's bytes without conversion.
struct UploadCase {
    FORMAT format;
    int width, height;
    bool mipmapped;
    unsigned flags;
    GLint internalFormat;
    GLenum clientFormat, clientType;
};

TEST_F(TextureTest, LevelsReadBackEqualTheirImages) {
    const UploadCase cases[] = {
        {FORMAT_RGBA8, 8, 8, true, 0, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {FORMAT_RGB8, 8, 2, true, 0, GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
        {FORMAT_IA8, 4, 4, false, 0, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
        {FORMAT_I8, 4, 8, true, 0, GL_INTENSITY8, GL_LUMINANCE, GL_UNSIGNED_BYTE},
        {FORMAT_I16, 4, 4, true, 0, GL_INTENSITY16, GL_LUMINANCE, GL_UNSIGNED_SHORT},
        {FORMAT_RGBA16, 4, 4, true, 0, GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT},
        {FORMAT_RGB16F, 4, 4, true, 0, GL_RGB_FLOAT16_ATI, GL_RGB, GL_HALF_FLOAT_ARB},
        {FORMAT_RGBA16F, 4, 2, false, 0, GL_RGBA_FLOAT16_ATI, GL_RGBA, GL_HALF_FLOAT_ARB},
        {FORMAT_I32F, 2, 2, false, 0, GL_INTENSITY_FLOAT32_ATI, GL_LUMINANCE, GL_FLOAT},
        {FORMAT_RGBA32F, 4, 4, true, 0, GL_RGBA_FLOAT32_ATI, GL_RGBA, GL_FLOAT},
        {FORMAT_RGBA8, 16, 1, true, TEX_1D, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
    };
    for (const UploadCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << (c.flags & TEX_1D ? " 1D" : ""));
        Image *image = makeImage(c.width, c.height, c.format, c.mipmapped, unsigned(c.format));
        int id = renderer->addTexture(image, c.flags);
        ASSERT_GE(id, 0);
        GLenum target = bindForReading(renderer->getTexture(id));

        int levels = 0;
        // The image is still read here, after addTexture, so its pixels must outlive the upload.
        // The loop ends at the first level without pixels and leaves its number in levels.
        for (int level = 0; image->getPixels(level); level++, levels++) {
            EXPECT_EQ(c.internalFormat, getLevelParameter(target, level, GL_TEXTURE_INTERNAL_FORMAT));
            EXPECT_EQ(image->getWidth(level), getLevelParameter(target, level, GL_TEXTURE_WIDTH));
            // Rows must come back tightly packed: the I8 chain has a 1 by 2 level, whose two
            // one-byte rows a pack alignment of 4 would spread apart.
            unsigned size = image->getMipMappedSize(level, 1);
            // The 16 extra bytes take the overflow if GL's level is larger than the image's; the
            // first of them must keep its 0xEE.
            std::vector<unsigned char> texels(size + 16, 0xEE);
            glGetTexImage(target, level, c.clientFormat, c.clientType, texels.data());
            EXPECT_EQ(0, memcmp(texels.data(), image->getPixels(level), size)) << "level " << level;
            EXPECT_EQ(0xEE, texels[size]) << "level " << level << " is larger in GL";
        }
        EXPECT_EQ(c.mipmapped ? image->getMipMapCountFromDimensions() : 1, levels);
        // GL reports width 0 for a level that was never defined. An 8 by 8 chain has levels 0 to
        // 3, so level 4 is asked for here.
        EXPECT_EQ(0, getLevelParameter(target, levels, GL_TEXTURE_WIDTH)) << "no level beyond the image's";
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    }
}

TEST_F(TextureTest, FormatsWithoutGLTextureAreRefusedLeavingNothing) {
    const FORMAT refused[] = {FORMAT_IA16, FORMAT_IA16F, FORMAT_IA32F, FORMAT_RGB565, FORMAT_D16, FORMAT_D24};
    GLuint before = 0;
    // This name stays taken during the loop, so the second glGenTextures cannot return it. The
    // check counts on GL handing out consecutive names: with 5 here, the next must be 6.
    glGenTextures(1, &before);
    for (FORMAT format : refused) {
        EXPECT_EQ(-1, renderer->addTexture(makeImage(4, 4, format, false, 1), 0)) << "format " << format;
    }
    GLuint after = 0;
    glGenTextures(1, &after);
    EXPECT_EQ(before + 1, after) << "a refused image took a GL texture name";
    glDeleteTextures(1, &before);
    glDeleteTextures(1, &after);
}

// Gives each test a DXT5 file with a full mipmap chain, and in expected the same file as Image
// reads it, to compare with what the renderer uploads.
class CompressedTextureTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one has to
        // stop by itself.
        if (HasFatalFailure()) return;
        Image *source = makeImage(8, 8, FORMAT_DXT5, true, 5);
        path = scratch;
        path += "/dxt5.dds";
        ASSERT_TRUE(source->saveDDS(path.getString(), true));
        expected.loadDDS(path.getString(), true, true);
        ASSERT_EQ(FORMAT_DXT5, expected.getFormat());
        // 8 by 8 halves to 4, 2 and 1, which makes four levels; the tests below loop over exactly
        // that many.
        ASSERT_EQ(4, expected.getMipMapCount());
        delete source;
    }
    void TearDown() override {
        // The flag is global and one test turns it off, so the value saved when the fixture was
        // constructed is put back for the tests that follow.
        GL_EXT_texture_compression_s3tc = s3tc;
        RendererTest::TearDown();
    }

    String path;
    Image expected;
    bool s3tc = GL_EXT_texture_compression_s3tc;
};

TEST_F(CompressedTextureTest, DXT5IsUploadedCompressedLevelByLevel) {
    ASSERT_TRUE(GL_EXT_texture_compression_s3tc);
    int id = renderer->loadTexture(path.getString(), 0);
    ASSERT_GE(id, 0) << joinErrors();
    GLenum target = bindForReading(renderer->getTexture(id));
    // DXT5 takes 16 bytes for a block of 4 by 4 texels: 8 by 8 is four blocks, or 64 bytes, while
    // the 2 by 2 and 1 by 1 levels still fill a whole block.
    const GLint sizes[] = {64, 16, 16, 16};
    for (int level = 0; level < 4; level++) {
        SCOPED_TRACE(level);
        EXPECT_EQ(GL_TRUE, getLevelParameter(target, level, GL_TEXTURE_COMPRESSED));
        EXPECT_EQ(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, getLevelParameter(target, level, GL_TEXTURE_INTERNAL_FORMAT));
        // This must be fatal, because the buffer below gets the expected size and GL writes as
        // much as the level really has.
        ASSERT_EQ(sizes[level], getLevelParameter(target, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE));
        std::vector<unsigned char> blocks(size_t(sizes[level]));
        glGetCompressedTexImageARB(target, level, blocks.data());
        EXPECT_EQ(0, memcmp(blocks.data(), expected.getPixels(level), blocks.size()));
    }
    EXPECT_EQ(GL_LINEAR_MIPMAP_LINEAR, getParameter(target, GL_TEXTURE_MIN_FILTER));
}

TEST_F(CompressedTextureTest, DXT5IsDecompressedWithoutS3TC) {
    // The flag has to be off before the file is loaded, as the format is settled during the
    // upload.
    GL_EXT_texture_compression_s3tc = false;
    int id = renderer->loadTexture(path.getString(), 0);
    ASSERT_GE(id, 0) << joinErrors();
    EXPECT_EQ(FORMAT_RGBA8, renderer->getTexture(id).format);
    GLenum target = bindForReading(renderer->getTexture(id));

    // Decompressing changes expected in place, so from here on its sizes and pixels are those of
    // plain RGBA8 levels.
    expected.decompress(true);
    for (int level = 0; level < 4; level++) {
        SCOPED_TRACE(level);
        EXPECT_EQ(GL_FALSE, getLevelParameter(target, level, GL_TEXTURE_COMPRESSED));
        EXPECT_EQ(GL_RGBA8, getLevelParameter(target, level, GL_TEXTURE_INTERNAL_FORMAT));
        std::vector<unsigned char> texels(expected.getMipMappedSize(level, 1));
        glGetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        EXPECT_EQ(0, memcmp(texels.data(), expected.getPixels(level), texels.size()));
    }
}

TEST_F(CompressedTextureTest, AShortChainLimitsTheLevelsSampled) {
    int full = renderer->loadTexture(path.getString(), 0);
    ASSERT_GE(full, 0) << joinErrors();
    // 1000 is GL's default, so a complete chain leaves the limit untouched.
    EXPECT_EQ(1000, getParameter(bindForReading(renderer->getTexture(full)), GL_TEXTURE_MAX_LEVEL));

    // The same file claiming two levels of its four.
    FILE *file = fopen(path.getString(), "r+b");
    ASSERT_NE(nullptr, file);
    const unsigned char two[4] = {2, 0, 0, 0};
    // In a DDS file the mipmap count is a little-endian 32-bit number at byte 28, after the 4-byte
    // magic. Opening with "r+b" keeps the rest of the file, and fclose writes the change out
    // before the file is loaded again.
    fseek(file, 28, SEEK_SET);
    fwrite(two, 1, 4, file);
    fclose(file);
    int shorter = renderer->loadTexture(path.getString(), 0);
    ASSERT_GE(shorter, 0) << joinErrors();
    GLenum target = bindForReading(renderer->getTexture(shorter));
    EXPECT_EQ(GL_LINEAR_MIPMAP_LINEAR, getParameter(target, GL_TEXTURE_MIN_FILTER));
    // The highest level is the count less one. Without this limit GL would expect the chain down
    // to 1 by 1 and treat the texture as incomplete under a mipmap filter.
    EXPECT_EQ(1, getParameter(target, GL_TEXTURE_MAX_LEVEL));
}

struct FilterCase {
    const char *name;
    unsigned flags;
    int levels;
    GLint minFilter, magFilter, wrapS, wrapT;
    bool maxAnisotropy;
};

TEST_F(TextureTest, FlagsGiveFiltersWrappingAndAnisotropy) {
    Image *source = makeImage(8, 8, FORMAT_RGBA8, false, 3);
    String path = scratch;
    path += "/rgba.tga";
    // The result is kept so that source is deleted before a failing ASSERT can leave the test.
    bool saved = source->saveTGA(path.getString(), true);
    delete source;
    ASSERT_TRUE(saved);

    const FilterCase cases[] = {
        {"no mipmaps", TEX_NO_MIPMAPS, 1, GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT, true},
        {"a chain", 0, 4, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT, true},
        {"nearest with a chain", TEX_NEAREST, 4, GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST, GL_REPEAT, GL_REPEAT, true},
        {"nearest, one level", TEX_NEAREST | TEX_NO_MIPMAPS, 1, GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT, true},
        {"clamped, no anisotropy", TEX_CLAMP_S | TEX_CLAMP_T | TEX_NO_ANISOTROPY, 4, GL_LINEAR_MIPMAP_LINEAR,
         GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, false},
        {"clamped in t", TEX_CLAMP_T, 4, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, GL_CLAMP_TO_EDGE, true},
    };
    // If the maximum were 1, the cases with and without anisotropy would expect the same value and
    // prove nothing.
    ASSERT_GT(renderer->getMaxAnisotropy(), 1);
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        int id = renderer->loadTexture(path.getString(), c.flags);
        ASSERT_GE(id, 0) << joinErrors();
        const Texture &t = renderer->getTexture(id);
        GLenum target = bindForReading(t);
        EXPECT_EQ(c.levels > 1, t.mipmapped);
        // The last expected level must exist and the one after it must not: for four levels, level
        // 3 has a width and level 4 has none.
        EXPECT_NE(0, getLevelParameter(target, c.levels - 1, GL_TEXTURE_WIDTH));
        EXPECT_EQ(0, getLevelParameter(target, c.levels, GL_TEXTURE_WIDTH));
        EXPECT_EQ(c.minFilter, getParameter(target, GL_TEXTURE_MIN_FILTER));
        EXPECT_EQ(c.magFilter, getParameter(target, GL_TEXTURE_MAG_FILTER));
        EXPECT_EQ(c.wrapS, getParameter(target, GL_TEXTURE_WRAP_S));
        EXPECT_EQ(c.wrapT, getParameter(target, GL_TEXTURE_WRAP_T));
        EXPECT_EQ(c.maxAnisotropy ? renderer->getMaxAnisotropy() : 1,
                  getParameter(target, GL_TEXTURE_MAX_ANISOTROPY_EXT));
    }
}

TEST_F(TextureTest, NormalMapFlagTurnsHeightsIntoNormalsWithAllLevels) {
    struct {
        FORMAT format;
        unsigned flags;
        FORMAT result;
        GLenum clientFormat;
    } cases[] = {
        {FORMAT_I8, TEX_NORMALMAP, FORMAT_RGB8, GL_RGB},
        {FORMAT_RGB8, TEX_NORMALMAP, FORMAT_RGB8, GL_RGB}, // made grey first
        {FORMAT_I8, TEX_NORMALMAP | TEX_HEIGHT_IN_ALPHA, FORMAT_RGBA8, GL_RGBA},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " flags " << c.flags);
        // A flat height map of one level: every normal points straight up.
        Image *image = new Image();
        // One byte per channel: 64 bytes for I8 and 192 for RGB8, all set to the same height.
        int size = 8 * 8 * getChannelCount(c.format);
        unsigned char *pixels = static_cast<unsigned char *>(malloc(size_t(size)));
        memset(pixels, 90, size_t(size));
        image->loadFromMemory(pixels, 8, 8, c.format, true, false);

        int id = renderer->addTexture(image, c.flags);
        ASSERT_GE(id, 0);
        EXPECT_EQ(c.result, renderer->getTexture(id).format);
        EXPECT_TRUE(renderer->getTexture(id).mipmapped);
        GLenum target = bindForReading(renderer->getTexture(id));
        EXPECT_EQ(GL_LINEAR_MIPMAP_LINEAR, getParameter(target, GL_TEXTURE_MIN_FILTER));
        for (int level = 0; level < 4; level++) {
            unsigned char texel[4] = {};
            // Large enough for the 8 by 8 level in RGBA, and so for the smaller ones. Only the
            // first texel is compared, since a flat map gives the same normal everywhere.
            std::vector<unsigned char> texels(size_t(64 * 4));
            glGetTexImage(target, level, c.clientFormat, GL_UNSIGNED_BYTE, texels.data());
            memcpy(texel, texels.data(), c.clientFormat == GL_RGBA ? 4 : 3);
            // The normal (0, 0, 1) is stored with 0 as 127 and 1 as 254; with TEX_HEIGHT_IN_ALPHA
            // the height of 90 is kept in alpha.
            EXPECT_EQ(127, texel[0]) << "level " << level;
            EXPECT_EQ(127, texel[1]) << "level " << level;
            EXPECT_EQ(254, texel[2]) << "level " << level;
            if (c.clientFormat == GL_RGBA) {
                EXPECT_EQ(90, texel[3]) << "level " << level;
            }
        }
    }
}

TEST_F(TextureTest, RemovedIdIsReusedFirst) {
    int ids[3];
    for (int i = 0; i < 3; i++) ids[i] = renderer->addTexture(makeImage(2, 2, FORMAT_RGB8, false, i), 0);
    EXPECT_EQ(0, ids[0]);
    EXPECT_EQ(1, ids[1]);
    EXPECT_EQ(2, ids[2]);
    // The GL name has to be read before the removal, as the slot no longer stands for this texture
    // afterwards.
    GLuint removedName = renderer->getTexture(1).glName;
    renderer->removeTexture(1);
    EXPECT_EQ(GL_FALSE, glIsTexture(removedName));
    renderer->removeTexture(1); // already free: ignored
    EXPECT_EQ(1, renderer->addTexture(makeImage(2, 2, FORMAT_RGB8, false, 7), 0));
    // The second removal must not list id 1 as free twice. If it did, this call would get 1 again
    // instead of the new id 3.
    EXPECT_EQ(3, renderer->addTexture(makeImage(2, 2, FORMAT_RGB8, false, 8), 0));
}

TEST_F(TextureTest, UnreadableFilesLogTheirNames) {
    String badExtension = writeFile("picture.png", "not an image");
    // Just the four magic bytes, so the file is recognised but its header is missing.
    String truncated = writeFile("short.dds", "DDS ", 4);
    const String paths[] = {String("no/such/file.tga"), badExtension, truncated};
    for (const String &path : paths) {
        // Each path must log exactly one line, so the lines of the path before are dropped first.
        clearErrors();
        EXPECT_EQ(-1, renderer->loadTexture(path.getString(), 0));
        String line("Couldn't load \"");
        line += path;
        line += "\"";
        ASSERT_EQ(1u, errorLog.getCount());
        EXPECT_STREQ(line.getString(), errorLog.getLine(0));
    }
}

} // namespace
