/*
 * Runs the OpenGL side of the application window: context, frame buffer, presentation, resizing
 * and screenshots. initAPI settles framesInObject, on which later paths branch: frames go either
 * into a framebuffer object or straight into the window. allocateFrameBuffer and
 * releaseFrameBuffer keep samples, frameWidth and frameHeight in step with that object, and a
 * refused allocation leaves frameBuffer at 0 until a later size fits. A frame runs from beginFrame
 * through the drawing to endFrame. After the object is remade the renderer has to be given the new
 * name through setFrameBuffer.
 */
#include "framework/GLApplication.h"

#include "foundation/ErrorLog.h"
#include "framework/FrameBufferCalls.h"
#include "image/Image.h"
#include "opengl/GLExtensions.h"
#include "platform/Platform.h"
#include "renderer/GLRenderer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

platform::WindowFormat windowFormat(const PixelFormat &format, int samples)
{
    return {format.redBits,   format.greenBits,   format.blueBits,  format.alphaBits,
            format.depthBits, format.stencilBits, format.accumBits, samples};
}

} // namespace

// 640 has remainder 0 and becomes 643, 1023 has remainder 15 and becomes 1021, and 1000 with
// remainder 8 stays.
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
    // Both 2 and 1 lead to 0, so loops that step down with this function are sure to reach their
    // last try.
    return sampleCount > 2 ? sampleCount - 2 : 0;
}

bool GLApplication::allocateFrameBufferFrom(int width, int height, int sampleCount)
{
    // The loop has no condition of its own: it ends on success or after the try with 0. A request
    // for 8 tries 8, 6, 4, 2 and 0.
    for (int n = sampleCount > 0 ? sampleCount : 0;; n = nextSampleCount(n)) {
        if (allocateFrameBuffer(width, height, n)) {
            // Tests the count the GL gave, which may differ from n.
            if (samples > 0)
                glEnable(GL_MULTISAMPLE);
            else
                glDisable(GL_MULTISAMPLE);
            return true;
        }
        if (n == 0)
            return false;
    }
}

void GLApplication::requestFrameSamples(int sampleCount)
{
    pixelFormat.sampleCount = sampleCount > 0 ? sampleCount : 0;
    // Without a context there is nothing to reallocate, so only the number is stored.
    if (!contextCreated)
        return;
    if (!framesInObject) {
        recreateWindow = true;
        closeWindow();
        return;
    }
    int width = clientWidth, height = clientHeight;
    if (width <= 0 || height <= 0)
        platform::getDrawableSize(hwnd, width, height);
    allocateFrameBufferFrom(width, height, pixelFormat.sampleCount);
    // Done even when every count was refused: the old object is already deleted, and the renderer
    // must not keep its name.
    if (renderer != nullptr)
        static_cast<GLRenderer *>(renderer)->setFrameBuffer(frameBuffer, width, height);
    FrameBufferCalls gl;
    if (frameBuffer != 0 && getFrameBufferCalls(gl))
        gl.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
}

void GLApplication::listSampleCounts(Array<int> &counts)
{
    counts.clear();
    // Besides offering no multisampling, this first entry lets the loop below compare with the
    // last element without an empty check.
    counts.add(0);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    FrameBufferCalls gl;
    const bool probe = framesInObject && getFrameBufferCalls(gl);
    for (int n = 2; n <= maxSamples; n *= 2) {
        // A count the GL rounds up to one it has shows as that one.
        int given = n;
        if (probe) {
            SampledBuffers buffers;
            // A tiny buffer is enough to learn the count the GL really gives.
            given = makeSampledBuffers(gl, pixelFormat, 4, 4, n, buffers);
            if (given >= 0)
                releaseSampledBuffers(gl, buffers);
        }
        // Drops repeats and the -1 of a refusal. If the GL rounds 2 up to 4, both n = 2 and n = 4
        // give 4, and the list reads 0, 4, 8 rather than holding 4 twice.
        if (given > counts[counts.getCount() - 1])
            counts.add(given);
    }
    // Releasing the probes bound the window's framebuffer, so the frame's own is put back.
    if (probe && frameBuffer != 0)
        gl.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
}

bool GLApplication::initAPI()
{
    // Reset first, so that selectPixelFormat starts from the defaults and not from the choices of
    // an earlier context.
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

    // When the client size isn't known yet, the drawable's size stands in for it.
    int width = clientWidth, height = clientHeight;
    if (width <= 0 || height <= 0)
        platform::getDrawableSize(hwnd, width, height);
    GLint viewportDims[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportDims);
    maxViewportWidth = viewportDims[0];
    maxViewportHeight = viewportDims[1];
    // Cleared so that noteOversized reports a window that is too large again for this context.
    oversized = false;
    noteOversized(width, height);

    // Framebuffer objects have no accumulation buffer, so a format that asks
    // for one is drawn in the window's own framebuffer.
    framesInObject = !accumRequested && allocateFrameBufferFrom(width, height, pixelFormat.sampleCount);
    if (!framesInObject) {
        // The window's format carries the samples: a new format needs a new context.
        platform::destroyContext(hwnd);
        contextCreated = false;
        for (int n = pixelFormat.sampleCount > 0 ? pixelFormat.sampleCount : 0; !contextCreated;
             n = nextSampleCount(n)) {
            // Both steps must succeed for a count to be accepted; otherwise the next lower one is
            // tried, down to 0.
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
        // Loaded a second time because entry points fetched for the destroyed context need not be
        // valid in this one.
        initExtensions(hwnd);
        GLint windowSamples = 0;
        // Read back from the context, since the window system may have given another count than
        // the one asked for.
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
    // The renderer that held these went with the last context.
    loupeTexture = differenceTextures[0] = differenceTextures[1] = differenceShader = -1;
    differenceHasBefore = false;
    return true;
}

bool GLApplication::exitAPI()
{
    // The renderer and the framebuffers go before the context, because deleting GL objects needs
    // the context they live in.
    if (renderer != nullptr) {
        renderer->releaseResources();
        delete renderer;
        renderer = nullptr;
    }
    releaseViewBuffers();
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
    // The old framebuffer goes first, so the two never take up memory together. The price is that
    // a refusal leaves none at all, with samples and the frame size at 0.
    releaseFrameBuffer();
    SampledBuffers buffers;
    const int given = makeSampledBuffers(gl, pixelFormat, width, height, sampleCount, buffers);
    if (given < 0)
        return false;
    frameBuffer = buffers.frameBuffer;
    colourBuffer = buffers.colour;
    depthStencilBuffer = buffers.depthStencil;
    samples = given;
    frameWidth = width;
    frameHeight = height;
    return true;
}

void GLApplication::releaseFrameBuffer()
{
    FrameBufferCalls gl;
    // A zero name means nothing is held, so releasing repeatedly does no harm.
    if (frameBuffer == 0 || !getFrameBufferCalls(gl))
        return;
    SampledBuffers buffers{frameBuffer, colourBuffer, depthStencilBuffer};
    releaseSampledBuffers(gl, buffers);
    frameBuffer = colourBuffer = depthStencilBuffer = 0;
    frameWidth = frameHeight = 0;
    samples = 0;
}

void GLApplication::noteOversized(int width, int height)
{
    bool was = oversized;
    oversized = width > maxViewportWidth || height > maxViewportHeight;
    // Reports only the change from fitting to oversized, so dragging a window that is already too
    // large doesn't repeat the message.
    if (oversized && !was)
        fprintf(stderr, "The %dx%d window is larger than the GL can draw (%dx%d): nothing is drawn until it is smaller\n",
                width, height, maxViewportWidth, maxViewportHeight);
}

bool GLApplication::canDrawFrame() const
{
    return !oversized;
}

void GLApplication::beginFrame()
{
    placements.clear();
    // A render target the last frame left current is left through the
    // renderer, which would otherwise take it for current still.
    if (renderer != nullptr)
        renderer->restoreMainTarget();
    FrameBufferCalls gl;
    // Bound after restoreMainTarget, so that the frame's framebuffer is the current one whatever
    // that call left bound.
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
        // Source and destination rectangles are equal because a multisampled source can't be
        // scaled while it is resolved.
        gl.blitFramebuffer(0, 0, frameWidth, frameHeight, 0, 0, frameWidth, frameHeight, GL_COLOR_BUFFER_BIT,
                           GL_NEAREST);
        // Bound for both reading and drawing again, so that GL calls made between frames still
        // reach the frame's buffers.
        gl.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    }
    platform::swapBuffers(hwnd);
}

void GLApplication::onSize(int width, int height)
{
    if (accumRequested) {
        // A corrected width has remainder 3 or 13 and passes unchanged, so a further onSize for
        // the new size asks for no other correction.
        const int corrected = correctedAccumWidth(width);
        if (corrected != width) {
            platform::setClientSize(hwnd, corrected, height);
            width = corrected;
        }
    }
    // A size that arrives before the context exists gets the width correction only; initAPI reads
    // the size itself.
    if (!contextCreated)
        return;
    noteOversized(width, height);

    // A minimised window reports an empty client area; the frame keeps its
    // buffers until it has a size again.
    if (framesInObject && width > 0 && height > 0 &&
        (frameBuffer == 0 || width != frameWidth || height != frameHeight)) {
        // From the count asked for, falling back as initAPI does: a size the
        // GL refused before must not cost the samples of the sizes after it.
        allocateFrameBufferFrom(width, height, pixelFormat.sampleCount);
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
    if (oversized) {
        fprintf(stderr, "Couldn't take a screenshot: the %dx%d window is larger than the GL can draw\n", clientWidth,
                clientHeight);
        return false;
    }
    if (framesInObject && frameBuffer == 0) {
        fprintf(stderr, "Couldn't take a screenshot: no framebuffer fits the %dx%d window\n", clientWidth,
                clientHeight);
        return false;
    }
    // frameWidth and frameHeight describe the framebuffer object only, so a frame drawn in the
    // window takes its size from the platform.
    if (!framesInObject)
        platform::getDrawableSize(hwnd, width, height);
    if (width <= 0 || height <= 0)
        return false;
    // Three tightly packed bytes per pixel, computed as size_t so that large frames don't overflow
    // int.
    const size_t rowSize = size_t(width) * 3;
    unsigned char *rows = static_cast<unsigned char *>(malloc(rowSize * height));
    unsigned char *pixels = static_cast<unsigned char *>(malloc(rowSize * height));
    if (rows == nullptr || pixels == nullptr) {
        // free accepts null, so this covers either allocation failing as well as both.
        free(rows);
        free(pixels);
        return false;
    }

    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    // With an alignment of 4, a row 5 pixels wide would take 16 bytes instead of 15, and
    // glReadPixels would write past the end of rows. The previous value is put back after reading.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    FrameBufferCalls gl;
    if (frameBuffer != 0 && getFrameBufferCalls(gl)) {
        // A multisampled framebuffer cannot be read: resolve it into a
        // single-sampled one of the client size first.
        GLint readBinding = 0, drawBinding = 0;
        // Reading and drawing may be bound to different framebuffers here, so each binding is
        // saved and restored separately.
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
        GLuint resolve = 0, resolveColour = 0;
        gl.genFramebuffers(1, &resolve);
        gl.genRenderbuffers(1, &resolveColour);
        gl.bindRenderbuffer(GL_RENDERBUFFER, resolveColour);
        // Zero samples makes an ordinary single-sampled renderbuffer through the one storage call
        // the table has.
        gl.renderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_RGBA8, width, height);
        gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve);
        gl.framebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
        gl.blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // The pixels are read from the resolved copy, so the read binding moves from the frame to
        // it.
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, resolve);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows);
        // Restored before the temporary framebuffer is deleted, as deleting a bound framebuffer
        // resets its binding to 0.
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
