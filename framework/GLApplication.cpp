#include "framework/GLApplication.h"

#include "foundation/ErrorLog.h"
#include "image/Image.h"
#include "opengl/GLExtensions.h"
#include "platform/Platform.h"
#include "renderer/GLRenderer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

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
    return calls.genFramebuffers && calls.deleteFramebuffers && calls.bindFramebuffer &&
           calls.checkFramebufferStatus && calls.framebufferRenderbuffer && calls.genRenderbuffers &&
           calls.deleteRenderbuffers && calls.bindRenderbuffer && calls.renderbufferStorageMultisample &&
           calls.getRenderbufferParameteriv && calls.blitFramebuffer;
}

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
    if (format.stencilBits > 0)
        return format.depthBits > 0 ? GL_DEPTH24_STENCIL8 : GL_STENCIL_INDEX8;
    if (format.depthBits > 24)
        return GL_DEPTH_COMPONENT32;
    if (format.depthBits > 16)
        return GL_DEPTH_COMPONENT24;
    return format.depthBits > 0 ? GL_DEPTH_COMPONENT16 : GL_NONE;
}

platform::WindowFormat windowFormat(const PixelFormat &format, int samples)
{
    return {format.redBits,   format.greenBits,   format.blueBits,  format.alphaBits,
            format.depthBits, format.stencilBits, format.accumBits, samples};
}

// Clears GL's error flags so that the next glGetError answers for what follows.
void clearGLErrors()
{
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; i++) {
    }
}

} // namespace

int GLApplication::correctedAccumWidth(int width)
{
    const int remainder = width & 15;
    if (remainder < 3)
        return width + 3 - remainder;
    if (remainder > 13)
        return width + 13 - remainder;
    return width;
}

int GLApplication::nextSampleCount(int sampleCount)
{
    return sampleCount > 2 ? sampleCount - 2 : 0;
}

bool GLApplication::allocateFrameBufferFrom(int width, int height, int sampleCount)
{
    for (int n = sampleCount > 0 ? sampleCount : 0;; n = nextSampleCount(n)) {
        if (allocateFrameBuffer(width, height, n))
            return true;
        if (n == 0)
            return false;
    }
}

bool GLApplication::initAPI()
{
    pixelFormat = PixelFormat();
    selectPixelFormat(pixelFormat);
    accumRequested = pixelFormat.accumBits > 0;
    samples = 0;
    framesInObject = false;

    // The window first gets a plain format: whether framebuffer objects can
    // carry the samples is known only once a context exists.
    platform::setWindowFormat(hwnd, windowFormat(pixelFormat, 0));
    if (!platform::createContext(hwnd)) {
        addError("Couldn't create an OpenGL context");
        addError(platform::lastError());
        return false;
    }
    contextCreated = true;
    initExtensions(hwnd);

    int width = clientWidth, height = clientHeight;
    if (width <= 0 || height <= 0)
        platform::getDrawableSize(hwnd, width, height);

    // Framebuffer objects have no accumulation buffer, so a format that asks
    // for one is drawn in the window's own framebuffer.
    framesInObject = !accumRequested && allocateFrameBufferFrom(width, height, pixelFormat.sampleCount);
    if (!framesInObject) {
        // The window's format carries the samples: a new format needs a new context.
        platform::destroyContext(hwnd);
        contextCreated = false;
        for (int n = pixelFormat.sampleCount > 0 ? pixelFormat.sampleCount : 0; !contextCreated;
             n = nextSampleCount(n)) {
            contextCreated = platform::setWindowFormat(hwnd, windowFormat(pixelFormat, n)) &&
                             platform::createContext(hwnd);
            if (n == 0)
                break;
        }
        // Last, whatever format the window system picks.
        if (!contextCreated)
            contextCreated = platform::createContext(hwnd);
        if (!contextCreated) {
            addError("Couldn't create an OpenGL context");
            addError(platform::lastError());
            return false;
        }
        initExtensions(hwnd);
        GLint windowSamples = 0;
        glGetIntegerv(GL_SAMPLES, &windowSamples);
        samples = windowSamples;
    }

    if (samples > 0)
        glEnable(GL_MULTISAMPLE);
    else
        glDisable(GL_MULTISAMPLE);
    glViewport(0, 0, width, height);

    GLRenderer *glRenderer = new GLRenderer();
    glRenderer->setFrameBuffer(frameBuffer, width, height);
    renderer = glRenderer;
    return true;
}

bool GLApplication::exitAPI()
{
    if (renderer != nullptr) {
        renderer->releaseResources();
        delete renderer;
        renderer = nullptr;
    }
    releaseFrameBuffer();
    if (contextCreated) {
        platform::destroyContext(hwnd);
        contextCreated = false;
    }
    return true;
}

bool GLApplication::allocateFrameBuffer(int width, int height, int sampleCount)
{
    FrameBufferCalls gl;
    if (!getFrameBufferCalls(gl))
        return false;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (sampleCount > maxSamples)
        return false;

    releaseFrameBuffer();
    clearGLErrors();
    gl.genFramebuffers(1, &frameBuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer);

    gl.genRenderbuffers(1, &colourBuffer);
    gl.bindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
    gl.renderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, colourFormat(pixelFormat), width, height);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);

    const GLenum depth = depthFormat(pixelFormat);
    if (depth != GL_NONE) {
        gl.genRenderbuffers(1, &depthStencilBuffer);
        gl.bindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer);
        gl.renderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, depth, width, height);
        if (pixelFormat.depthBits > 0)
            gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer);
        if (pixelFormat.stencilBits > 0)
            gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer);
    }

    // The implementation may round a count up; the frame has what it was given.
    GLint given = 0;
    gl.bindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
    gl.getRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &given);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);

    const bool complete = glGetError() == GL_NO_ERROR &&
                          gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        releaseFrameBuffer();
        return false;
    }
    samples = given;
    frameWidth = width;
    frameHeight = height;
    return true;
}

void GLApplication::releaseFrameBuffer()
{
    FrameBufferCalls gl;
    if (frameBuffer == 0 || !getFrameBufferCalls(gl))
        return;
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.deleteFramebuffers(1, &frameBuffer);
    if (colourBuffer != 0)
        gl.deleteRenderbuffers(1, &colourBuffer);
    if (depthStencilBuffer != 0)
        gl.deleteRenderbuffers(1, &depthStencilBuffer);
    frameBuffer = colourBuffer = depthStencilBuffer = 0;
    frameWidth = frameHeight = 0;
    samples = 0;
}

void GLApplication::beginFrame()
{
    // A render target the last frame left current is left through the
    // renderer, which would otherwise take it for current still.
    if (renderer != nullptr)
        renderer->restoreMainTarget();
    FrameBufferCalls gl;
    if (frameBuffer != 0 && getFrameBufferCalls(gl))
        gl.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
}

bool GLApplication::drawFrame()
{
    return false;
}

void GLApplication::endFrame()
{
    FrameBufferCalls gl;
    if (frameBuffer != 0 && getFrameBufferCalls(gl)) {
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl.blitFramebuffer(0, 0, frameWidth, frameHeight, 0, 0, frameWidth, frameHeight, GL_COLOR_BUFFER_BIT,
                           GL_NEAREST);
        gl.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    }
    platform::swapBuffers(hwnd);
}

void GLApplication::onSize(int width, int height)
{
    if (accumRequested) {
        const int corrected = correctedAccumWidth(width);
        if (corrected != width) {
            platform::setClientSize(hwnd, corrected, height);
            width = corrected;
        }
    }
    if (!contextCreated)
        return;

    // A minimised window reports an empty client area; the frame keeps its
    // buffers until it has a size again.
    if (framesInObject && width > 0 && height > 0 &&
        (frameBuffer == 0 || width != frameWidth || height != frameHeight)) {
        // From the count asked for, falling back as initAPI does: a size the
        // GL refused before must not cost the samples of the sizes after it.
        allocateFrameBufferFrom(width, height, pixelFormat.sampleCount);
        if (samples > 0)
            glEnable(GL_MULTISAMPLE);
        else
            glDisable(GL_MULTISAMPLE);
    }
    glViewport(0, 0, width, height);
    if (renderer != nullptr)
        static_cast<GLRenderer *>(renderer)->setFrameBuffer(frameBuffer, width, height);
}

bool GLApplication::snapshot(Image &image)
{
    if (!contextCreated)
        return false;
    int width = frameWidth, height = frameHeight;
    if (framesInObject && frameBuffer == 0) {
        fprintf(stderr, "Couldn't take a screenshot: no framebuffer fits the %dx%d window\n", clientWidth,
                clientHeight);
        return false;
    }
    if (!framesInObject)
        platform::getDrawableSize(hwnd, width, height);
    if (width <= 0 || height <= 0)
        return false;
    const size_t rowSize = size_t(width) * 3;
    unsigned char *rows = static_cast<unsigned char *>(malloc(rowSize * height));
    unsigned char *pixels = static_cast<unsigned char *>(malloc(rowSize * height));
    if (rows == nullptr || pixels == nullptr) {
        free(rows);
        free(pixels);
        return false;
    }

    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    FrameBufferCalls gl;
    if (frameBuffer != 0 && getFrameBufferCalls(gl)) {
        // A multisampled framebuffer cannot be read: resolve it into a
        // single-sampled one of the client size first.
        GLint readBinding = 0, drawBinding = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
        GLuint resolve = 0, resolveColour = 0;
        gl.genFramebuffers(1, &resolve);
        gl.genRenderbuffers(1, &resolveColour);
        gl.bindRenderbuffer(GL_RENDERBUFFER, resolveColour);
        gl.renderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_RGBA8, width, height);
        gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve);
        gl.framebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
        gl.blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, resolve);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, readBinding);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, drawBinding);
        gl.deleteFramebuffers(1, &resolve);
        gl.deleteRenderbuffers(1, &resolveColour);
    } else {
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);

    // GL gives the bottom row first; images keep the top row first.
    for (int y = 0; y < height; y++)
        memcpy(pixels + rowSize * y, rows + rowSize * (height - 1 - y), rowSize);
    free(rows);
    image.loadFromMemory(pixels, width, height, FORMAT_RGB8, true, false);
    return true;
}
