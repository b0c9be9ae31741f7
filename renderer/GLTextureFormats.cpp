/*
 * Maps image formats and texture types to the GL values used when creating and uploading textures.
 * The internal format says how GL stores the texels; the client format and type describe the
 * pixels in memory and matter only for uncompressed images.
 */
#include "renderer/GLTextureFormats.h"

#include "opengl/GLExtensions.h"
#include "renderer/Texture.h"

// GL_ATI_texture_compression_3dc is not in the system's glext.h.
static const GLenum COMPRESSED_LUMINANCE_ALPHA_3DC_ATI = 0x8837;

unsigned getInternalFormat(FORMAT format) {
    switch (format) {
    // An intensity texture returns its one channel as red, green, blue and alpha alike.
    case FORMAT_I8: return GL_INTENSITY8;
    case FORMAT_IA8: return GL_LUMINANCE_ALPHA;
    case FORMAT_RGB8: return GL_RGB8;
    case FORMAT_RGBA8: return GL_RGBA8;
    case FORMAT_I16: return GL_INTENSITY16;
    case FORMAT_RGB16: return GL_RGB16;
    case FORMAT_RGBA16: return GL_RGBA16;
    // The ATI float enumerants have the same values as the ARB ones, so they serve under either
    // extension.
    case FORMAT_I16F: return GL_INTENSITY_FLOAT16_ATI;
    case FORMAT_RGB16F: return GL_RGB_FLOAT16_ATI;
    case FORMAT_RGBA16F: return GL_RGBA_FLOAT16_ATI;
    case FORMAT_I32F: return GL_INTENSITY_FLOAT32_ATI;
    case FORMAT_RGB32F: return GL_RGB_FLOAT32_ATI;
    case FORMAT_RGBA32F: return GL_RGBA_FLOAT32_ATI;
    // The RGB variant has no alpha: sampling gives 1.
    case FORMAT_DXT1: return GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
    case FORMAT_DXT3: return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    case FORMAT_DXT5: return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    case FORMAT_ATI2: return COMPRESSED_LUMINANCE_ALPHA_3DC_ATI;
    // Callers take 0 as a refusal and create no texture.
    default: return 0;
    }
}

unsigned getClientFormat(FORMAT format) {
    switch (getChannelCount(format)) {
    case 1: return GL_LUMINANCE;
    case 2: return GL_LUMINANCE_ALPHA;
    case 3: return GL_RGB;
    default: return GL_RGBA;
    }
}

unsigned getClientType(FORMAT format) {
    // The range tests depend on the enum's order: the formats of one channel type must stay
    // together, from the one-channel format to the four-channel one.
    if (format >= FORMAT_I32F && format <= FORMAT_RGBA32F) return GL_FLOAT;
    if (format >= FORMAT_I16F && format <= FORMAT_RGBA16F) return GL_HALF_FLOAT_ARB;
    if (format >= FORMAT_I16 && format <= FORMAT_RGBA16) return GL_UNSIGNED_SHORT;
    return GL_UNSIGNED_BYTE;
}

unsigned getTextureTarget(int type) {
    switch (type) {
    case TEXTYPE_CUBE: return GL_TEXTURE_CUBE_MAP;
    case TEXTYPE_3D: return GL_TEXTURE_3D;
    case TEXTYPE_1D: return GL_TEXTURE_1D;
    default: return GL_TEXTURE_2D;
    }
}
