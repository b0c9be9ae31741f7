#include "framework/GLApplication.h"

#include "framework/FrameBufferCalls.h"

void GLApplication::beginViewPass(int x, int y, int width, int height)
{
    viewX = x;
    viewY = y;
    viewWidth = width;
    viewHeight = height;
    FrameBufferCalls gl;
    viewInBuffers = frameBuffer != 0 && getFrameBufferCalls(gl);
    if (viewInBuffers && (width > viewBufferWidth || height > viewBufferHeight || samples != viewBufferSamples)) {
        const int bufferWidth = width > viewBufferWidth ? width : viewBufferWidth;
        const int bufferHeight = height > viewBufferHeight ? height : viewBufferHeight;
        releaseViewBuffers();
        // Samples are copied as they are into the frame, so the counts must match.
        if (makeSampledBuffers(gl, pixelFormat, bufferWidth, bufferHeight, samples, viewBuffers) == samples) {
            viewBufferWidth = bufferWidth;
            viewBufferHeight = bufferHeight;
            viewBufferSamples = samples;
        } else {
            releaseViewBuffers();
            viewInBuffers = false;
        }
    }
    if (viewInBuffers) {
        gl.bindFramebuffer(GL_FRAMEBUFFER, viewBuffers.frameBuffer);
        glViewport(0, 0, width, height);
    } else {
        if (frameBuffer != 0 && getFrameBufferCalls(gl))
            gl.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
        glViewport(x, y, width, height);
        glScissor(x, y, width, height);
        glEnable(GL_SCISSOR_TEST);
    }
}

void GLApplication::endViewPass()
{
    FrameBufferCalls gl;
    if (viewInBuffers && getFrameBufferCalls(gl)) {
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, viewBuffers.frameBuffer);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, frameBuffer);
        gl.blitFramebuffer(0, 0, viewWidth, viewHeight, viewX, viewY, viewX + viewWidth, viewY + viewHeight,
                           GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    viewInBuffers = false;
    glViewport(0, 0, clientWidth, clientHeight);
}

void GLApplication::releaseViewBuffers()
{
    FrameBufferCalls gl;
    if (viewBuffers.frameBuffer != 0 && getFrameBufferCalls(gl))
        releaseSampledBuffers(gl, viewBuffers);
    viewBufferWidth = viewBufferHeight = viewBufferSamples = 0;
}
