/*
 * Makes textures that can be drawn into and switches drawing between them and the main
 * framebuffer, which target -1 stands for. createRenderTexture fills a record with a texture and
 * its framebuffer object, then restores the texture and framebuffer bindings it disturbed.
 * commitRenderTarget later finds that record by its index in textures and binds its framebuffer.
 */
#include "renderer/GLRenderer.h"

#include "opengl/GLExtensions.h"
#include "renderer/GLFramebuffer.h"
#include "renderer/GLTextureFormats.h"

bool GLRenderer::createRenderTexture(Texture &record) {
    FORMAT format = record.format;
    // The refusals come before a GL name is generated, so these early returns leave the record
    // untouched.
    if (isCompressedFormat(format) || record.type != TEXTYPE_2D || !hasFramebufferObjects()) return false;
    if (isFloatFormat(format) && !GL_ARB_texture_float && !GL_ATI_texture_float) return false;
    GLint internalFormat = GLint(getInternalFormat(format));
    if (internalFormat == 0 || record.width <= 0 || record.height <= 0) return false;

    glGenTextures(1, &record.glName);
    glBindTexture(GL_TEXTURE_2D, record.glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, record.nearest ? GL_NEAREST : GL_LINEAR);
    GLint minFilter;
    if (record.mipmapped) {
        minFilter = record.nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    } else {
        minFilter = record.nearest ? GL_NEAREST : GL_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, record.width, record.height, 0, getClientFormat(format),
                 getClientType(format), nullptr);
    // Allocates the smaller levels, without which the mip-mapped min filter would find the texture
    // incomplete. commitTexture generates them again from what has been drawn.
    if (record.mipmapped) generateMipmap(GL_TEXTURE_2D);
    rebindActiveUnit(GL_TEXTURE_2D);

    record.frameBuffer = createFramebuffer(record.glName, record.width, record.height, record.depthBuffer);
    // Back to the framebuffer being drawn into.
    bindFramebuffer(currentRenderTarget == -1 ? frameBuffer : textures[currentRenderTarget].frameBuffer);
    if (record.frameBuffer == 0) {
        // createFramebuffer has already deleted its own objects, so only the texture is left to
        // remove.
        glDeleteTextures(1, &record.glName);
        record.glName = 0;
        return false;
    }
    return true;
}

void GLRenderer::commitRenderTarget(int target) {
    if (target == currentRenderTarget) return;
    // The state cache serves every target; leave this one in the default state.
    reset();
    apply();
    if (target == -1) {
        bindFramebuffer(frameBuffer);
        if (frameWidth > 0 && frameHeight > 0) glViewport(0, 0, frameWidth, frameHeight);
    } else {
        const Texture &record = textures[target];
        bindFramebuffer(record.frameBuffer);
        // The viewport is not part of a framebuffer object, so a switch has to set it as well.
        glViewport(0, 0, record.width, record.height);
    }
    currentRenderTarget = target;
}

void GLRenderer::restoreMainTarget() {
    commitRenderTarget(-1);
}
