/*
 * Collects the framebuffer-object entry points from the ARB or EXT extensions, and builds and
 * deletes multisampled render buffers through them. getFrameBufferCalls has to succeed first, as
 * the other functions call through the table it fills. makeSampledBuffers turns the requested bits
 * into internal formats, attaches the renderbuffers, and checks for errors and completeness once
 * at the end; a failure there goes through releaseSampledBuffers.
 */
#include "framework/FrameBufferCalls.h"

#include "opengl/PixelFormat.h"

namespace {

// The widest colour channel decides, together with alpha: 8/8/8/8 gives GL_RGBA8 and 10/10/10/2
// gives GL_RGB10_A2, but 10/10/10/8 needs GL_RGBA16 because GL_RGB10_A2 has only two alpha bits.
GLenum colourFormat(const PixelFormat &format)
{
    int bits = format.redBits;
    if (format.greenBits > bits)
        bits = format.greenBits;
    if (format.blueBits > bits)
        bits = format.blueBits;
    if (bits > 10 || format.alphaBits > 8)
        return format.alphaBits > 0 ? GL_RGBA16 : GL_RGB16;
    if (bits > 8)
        return format.alphaBits > 2 ? GL_RGBA16 : GL_RGB10_A2;
    return format.alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
}

GLenum depthFormat(const PixelFormat &format)
{
    // Depth together with stencil takes the packed format whatever the depth bits, so a request
    // for 32 depth and 8 stencil bits gets 24 and 8.
    if (format.stencilBits > 0)
        return format.depthBits > 0 ? GL_DEPTH24_STENCIL8 : GL_STENCIL_INDEX8;
    if (format.depthBits > 24)
        return GL_DEPTH_COMPONENT32;
    if (format.depthBits > 16)
        return GL_DEPTH_COMPONENT24;
    return format.depthBits > 0 ? GL_DEPTH_COMPONENT16 : GL_NONE;
}

// Clears GL's error flags so that the next glGetError answers for what follows.
void clearGLErrors()
{
    // The bound ends the loop even if glGetError never answers GL_NO_ERROR.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; i++) {
    }
}

} // namespace

bool getFrameBufferCalls(FrameBufferCalls &calls)
{
    if (GL_ARB_framebuffer_object) {
        calls = {glGenFramebuffers, glDeleteFramebuffers, glBindFramebuffer, glCheckFramebufferStatus,
                 glFramebufferRenderbuffer, glGenRenderbuffers, glDeleteRenderbuffers, glBindRenderbuffer,
                 glRenderbufferStorageMultisample, glGetRenderbufferParameteriv, glBlitFramebuffer};
    } else if (GL_EXT_framebuffer_object && GL_EXT_framebuffer_multisample && GL_EXT_framebuffer_blit) {
        calls = {glGenFramebuffersEXT, glDeleteFramebuffersEXT, glBindFramebufferEXT,
                 glCheckFramebufferStatusEXT, glFramebufferRenderbufferEXT, glGenRenderbuffersEXT,
                 glDeleteRenderbuffersEXT, glBindRenderbufferEXT, glRenderbufferStorageMultisampleEXT,
                 glGetRenderbufferParameterivEXT, glBlitFramebufferEXT};
    } else {
        return false;
    }
    // An announced extension is not enough: a single entry point that failed to load refuses the
    // whole set.
    return calls.genFramebuffers && calls.deleteFramebuffers && calls.bindFramebuffer &&
           calls.checkFramebufferStatus && calls.framebufferRenderbuffer && calls.genRenderbuffers &&
           calls.deleteRenderbuffers && calls.bindRenderbuffer && calls.renderbufferStorageMultisample &&
           calls.getRenderbufferParameteriv && calls.blitFramebuffer;
}

int makeSampledBuffers(const FrameBufferCalls &gl, const PixelFormat &format, int width, int height,
                       int sampleCount, SampledBuffers &buffers)
{
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Refused before any object is generated, so buffers is left as it came.
    if (sampleCount > maxSamples)
        return -1;

    // An error left by earlier drawing would otherwise be taken below for a refusal of these
    // buffers.
    clearGLErrors();
    gl.genFramebuffers(1, &buffers.frameBuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, buffers.frameBuffer);

    gl.genRenderbuffers(1, &buffers.colour);
    gl.bindRenderbuffer(GL_RENDERBUFFER, buffers.colour);
    gl.renderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, colourFormat(format), width, height);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers.colour);

    const GLenum depth = depthFormat(format);
    if (depth != GL_NONE) {
        gl.genRenderbuffers(1, &buffers.depthStencil);
        gl.bindRenderbuffer(GL_RENDERBUFFER, buffers.depthStencil);
        gl.renderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, depth, width, height);
        // One renderbuffer serves both attachment points when the format is packed.
        if (format.depthBits > 0)
            gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers.depthStencil);
        if (format.stencilBits > 0)
            gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers.depthStencil);
    }

    GLint given = 0;
    // The query reads the bound renderbuffer, and by now that may be the depth one, so colour is
    // bound again first.
    gl.bindRenderbuffer(GL_RENDERBUFFER, buffers.colour);
    gl.getRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &given);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);

    // A refused size or format shows up as a GL error, an unsupported combination as an incomplete
    // framebuffer; both are tested while the new framebuffer is still bound.
    const bool complete = glGetError() == GL_NO_ERROR &&
                          gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        releaseSampledBuffers(gl, buffers);
        return -1;
    }
    return given;
}

void releaseSampledBuffers(const FrameBufferCalls &gl, SampledBuffers &buffers)
{
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (buffers.frameBuffer != 0)
        gl.deleteFramebuffers(1, &buffers.frameBuffer);
    if (buffers.colour != 0)
        gl.deleteRenderbuffers(1, &buffers.colour);
    if (buffers.depthStencil != 0)
        gl.deleteRenderbuffers(1, &buffers.depthStencil);
    // Emptied so that a second release finds no names to delete.
    buffers = SampledBuffers();
}
