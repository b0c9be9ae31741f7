/*
 * Creates, binds and deletes framebuffer objects, picking the ARB or EXT entry points from the
 * extension flag on each call, so no choice is stored. Every function but hasFramebufferObjects
 * falls to the EXT pointers when the ARB flag is unset, so callers must have had true from it
 * first.
 */
#include "renderer/GLFramebuffer.h"

#include "opengl/GLExtensions.h"

// The ARB and EXT entry points have the same signatures and enumerant values.

bool hasFramebufferObjects() {
    return GL_ARB_framebuffer_object || GL_EXT_framebuffer_object;
}

void bindFramebuffer(unsigned frameBuffer) {
    if (GL_ARB_framebuffer_object) {
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    } else {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, frameBuffer);
    }
}

unsigned createFramebuffer(unsigned texture, int width, int height, unsigned &depthBuffer) {
    bool arb = GL_ARB_framebuffer_object;
    unsigned frameBuffer = 0;
    depthBuffer = 0;
    (arb ? glGenRenderbuffers : glGenRenderbuffersEXT)(1, &depthBuffer);
    (arb ? glBindRenderbuffer : glBindRenderbufferEXT)(GL_RENDERBUFFER, depthBuffer);
    (arb ? glRenderbufferStorage : glRenderbufferStorageEXT)(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    (arb ? glBindRenderbuffer : glBindRenderbufferEXT)(GL_RENDERBUFFER, 0);

    (arb ? glGenFramebuffers : glGenFramebuffersEXT)(1, &frameBuffer);
    // Attachments go to the framebuffer that is bound, so the new one has to be bound before them.
    bindFramebuffer(frameBuffer);
    (arb ? glFramebufferTexture2D : glFramebufferTexture2DEXT)(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                                               texture, 0);
    (arb ? glFramebufferRenderbuffer : glFramebufferRenderbufferEXT)(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                                                     GL_RENDERBUFFER, depthBuffer);
    // Completeness depends on the texture's format as well as the attachments, so it can be judged
    // only once both are in place.
    GLenum status = (arb ? glCheckFramebufferStatus : glCheckFramebufferStatusEXT)(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Deleting the bound framebuffer makes GL bind 0, so a failure changes the binding too and
        // the caller must bind its own again.
        deleteFramebuffer(frameBuffer, depthBuffer);
        depthBuffer = 0;
        return 0;
    }
    return frameBuffer;
}

void deleteFramebuffer(unsigned frameBuffer, unsigned depthBuffer) {
    bool arb = GL_ARB_framebuffer_object;
    (arb ? glDeleteFramebuffers : glDeleteFramebuffersEXT)(1, &frameBuffer);
    (arb ? glDeleteRenderbuffers : glDeleteRenderbuffersEXT)(1, &depthBuffer);
}

void generateMipmap(unsigned target) {
    (GL_ARB_framebuffer_object ? glGenerateMipmap : glGenerateMipmapEXT)(target);
}
