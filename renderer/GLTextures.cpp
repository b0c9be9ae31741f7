/*
 * Creates texture objects from images and keeps track of which texture each unit holds.
 * createTextureObject checks and if need be decompresses the images, sets the sampling parameters
 * and uploads every level. commitTexture then puts a texture on the active unit, enabling its
 * target for fixed-function drawing. Code that binds a texture only to set it up must end with
 * rebindActiveUnit, or the unit would hold something other than what currentTextures says.
 */
#include "renderer/GLRenderer.h"

#include "opengl/GLExtensions.h"
#include "renderer/GLFramebuffer.h"
#include "renderer/GLTextureFormats.h"

// Whether GL can sample the image's compressed format as it is.
static bool canUploadCompressed(FORMAT format) {
    // This format has an extension of its own; the S3TC ones say nothing about it.
    if (format == FORMAT_ATI2) return GL_ATI_texture_compression_3dc;
    return GL_ARB_texture_compression && GL_EXT_texture_compression_s3tc;
}

static bool hasFloatTextures() {
    return GL_ARB_texture_float || GL_ATI_texture_float;
}

// Uploads every level of image to one face.
static void uploadLevels(const Image &image, GLenum uploadTarget, bool oneDimensional) {
    FORMAT format = image.getFormat();
    GLint internalFormat = GLint(getInternalFormat(format));
    // The image ends the loop by giving null for the first level it does not have.
    for (int level = 0; image.getPixels(level); level++) {
        const unsigned char *pixels = image.getPixels(level);
        int width = image.getWidth(level);
        int height = image.getHeight(level);
        if (isCompressedFormat(format)) {
            // The byte size of this one level, which GL needs because it cannot be worked out from
            // a client format and type.
            GLsizei size = GLsizei(image.getMipMappedSize(level, 1));
            if (oneDimensional) {
                glCompressedTexImage1DARB(uploadTarget, level, GLenum(internalFormat), width, 0, size, pixels);
            } else {
                glCompressedTexImage2DARB(uploadTarget, level, GLenum(internalFormat), width, height, 0, size, pixels);
            }
        } else {
            GLenum clientFormat = getClientFormat(format);
            GLenum clientType = getClientType(format);
            if (oneDimensional) {
                glTexImage1D(uploadTarget, level, internalFormat, width, 0, clientFormat, clientType, pixels);
            } else {
                glTexImage2D(uploadTarget, level, internalFormat, width, height, 0, clientFormat, clientType, pixels);
            }
        }
    }
}

bool GLRenderer::createTextureObject(Texture &record) {
    int nFaces;
    switch (record.type) {
    case TEXTYPE_2D:
    case TEXTYPE_1D: nFaces = 1; break;
    case TEXTYPE_CUBE: nFaces = 6; break;
    // Other types, 3D among them, are refused.
    default: return false;
    }

    // Every face must be uploadable before a GL name is taken, so that a
    // refused image leaves nothing behind.
    for (int face = 0; face < nFaces; face++) {
        Image *image = record.images[face];
        if (!image) return false;
        if (isCompressedFormat(image->getFormat()) && !canUploadCompressed(image->getFormat())) {
            // Changes the image itself, so its format has to be read again below.
            image->decompress(rgbOrder);
        }
        FORMAT format = image->getFormat();
        if (getInternalFormat(format) == 0) return false;
        if (isFloatFormat(format) && !hasFloatTextures()) return false;
    }
    // Taken after the loop, so it is the format that is uploaded, not the one the image was loaded
    // with.
    record.format = record.images[0]->getFormat();

    GLenum target = getTextureTarget(record.type);
    glGenTextures(1, &record.glName);
    glBindTexture(target, record.glName);

    if (record.type == TEXTYPE_CUBE) {
        glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glTexParameteri(target, GL_TEXTURE_WRAP_S, record.clampS ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        if (record.type == TEXTYPE_2D) {
            glTexParameteri(target, GL_TEXTURE_WRAP_T, record.clampT ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        }
    }

    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, record.nearest ? GL_NEAREST : GL_LINEAR);
    GLint minFilter = record.nearest ? GL_NEAREST : GL_LINEAR;
    const Image &base = *record.images[0];
    if (base.getMipMapCount() > 1) minFilter = GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
    // A file may hold fewer levels than the full chain; without a limit the
    // texture would be incomplete under a mip-mapped filter.
    if (base.getMipMapCount() > 1 && base.getMipMapCount() < base.getMipMapCountFromDimensions()) {
        glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, base.getMipMapCount() - 1);
    }

    for (int face = 0; face < nFaces; face++) {
        // The six face targets are consecutive, in the order +X, -X, +Y, -Y, +Z, -Z, so images[3]
        // becomes the -Y face.
        GLenum uploadTarget = record.type == TEXTYPE_CUBE ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : target;
        uploadLevels(*record.images[face], uploadTarget, record.type == TEXTYPE_1D);
    }
    rebindActiveUnit(target);
    return true;
}

void GLRenderer::releaseTextureObject(Texture &record) {
    if (record.isRenderTarget) {
        // The framebuffer goes first: while it has the texture attached, GL would keep the
        // texture's storage even after its name is deleted.
        deleteFramebuffer(record.frameBuffer, record.depthBuffer);
        record.frameBuffer = 0;
        record.depthBuffer = 0;
    }
    glDeleteTextures(1, &record.glName);
}

void GLRenderer::unbindAllTextures() {
    for (int unit = 0; unit < nTextureUnits; unit++) {
        commitTextureUnit(unit);
        glBindTexture(GL_TEXTURE_1D, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        // Without the extension the target is unknown to GL and binding to it would raise an
        // error; the cube map line below is guarded for the same reason.
        if (GL_EXT_texture3D) glBindTexture(GL_TEXTURE_3D, 0);
        if (GL_ARB_texture_cube_map) glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
}

void GLRenderer::rebindActiveUnit(unsigned target) {
    int current = currentTextures[activeTextureUnit];
    // Each target of a unit has its own binding. If the unit holds a cube map and a 2D texture was
    // just set up, the 2D binding goes to 0 and the cube map's was never disturbed.
    bool held = current != -1 && getTextureTarget(textures[current].type) == target;
    glBindTexture(target, held ? textures[current].glName : 0);
}

void GLRenderer::commitTextureUnit(int unit) {
    if (unit == activeTextureUnit) return;
    activeTextureUnit = unit;
    glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + unit));
}

void GLRenderer::setTextureLodBias(int unit, float bias) {
    // The bias belongs to the unit, not to the texture, so the unit is made active first and stays
    // active afterwards.
    commitTextureUnit(unit);
    glTexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, bias);
}

void GLRenderer::commitTexture(int texture) {
    int unit = activeTextureUnit;
    int current = currentTextures[unit];
    if (texture == current) return;

    // A render target leaving the unit needs no release: its framebuffer
    // object draws straight into the texture.
    if (texture == -1) {
        // Disabling the target is enough to stop fixed-function texturing; the old texture stays
        // bound in GL.
        glDisable(getTextureTarget(textures[current].type));
    } else {
        const Texture &next = textures[texture];
        GLenum target = getTextureTarget(next.type);
        if (current == -1) {
            glEnable(target);
        } else if (textures[current].type != next.type) {
            // With several targets enabled GL samples only the one of highest rank, a cube map
            // before 2D, so the old target must be turned off.
            glDisable(getTextureTarget(textures[current].type));
            glEnable(target);
        }
        glBindTexture(target, next.glName);
        // Drawing changes level 0 only, so the smaller levels are made again when the texture is
        // put on a unit. This works on the bound texture and so has to follow glBindTexture.
        if (next.isRenderTarget && next.mipmapped) generateMipmap(target);
    }
    currentTextures[unit] = texture;
}

void GLRenderer::applyAnisotropy(int texture) {
    const Texture &record = textures[texture];
    if (!GL_EXT_texture_filter_anisotropic || record.type != TEXTYPE_2D) return;
    // Texture parameters go to the bound texture, so it takes the active unit's 2D binding for a
    // moment.
    glBindTexture(GL_TEXTURE_2D, record.glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, record.anisotropy);
    rebindActiveUnit(GL_TEXTURE_2D);
}
