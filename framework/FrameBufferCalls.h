#pragma once

#include "framework/SampledBuffers.h"
#include "opengl/GLExtensions.h"

// The framebuffer-object calls of the frame, from GL_ARB_framebuffer_object
// or from the GL_EXT_framebuffer_object, _multisample and _blit trio (the
// entry points have the same prototypes and the tokens the same values).
struct FrameBufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer;
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample;
    PFNGLGETRENDERBUFFERPARAMETERIVPROC getRenderbufferParameteriv;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer;
};

// False when the context offers no framebuffer objects that can multisample
// and blit; then the window's own format has to carry the samples.
bool getFrameBufferCalls(FrameBufferCalls &calls);

struct PixelFormat;

// Makes buffers width by height with sampleCount samples, in the formats
// format asks for, and leaves them bound. Gives the samples the GL gave
// (it may round a count up), or -1, with nothing left behind, when it
// refuses them.
int makeSampledBuffers(const FrameBufferCalls &gl, const PixelFormat &format, int width, int height,
                       int sampleCount, SampledBuffers &buffers);
// Deletes what buffers holds (binding the window's framebuffer) and empties it.
void releaseSampledBuffers(const FrameBufferCalls &gl, SampledBuffers &buffers);
