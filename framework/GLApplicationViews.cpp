/*
 * Keeps the focus, a pixel of the frame counted from the bottom left, and directs the drawing of
 * views that each show a region of the full-size picture. Every beginViewPass needs an endViewPass
 * after it, since the two share view and viewInBuffers. A pass draws either into separate buffers
 * that endViewPass copies to the view's place, or straight into the frame through a shifted
 * viewport.
 */
#include "framework/GLApplication.h"

#include "framework/FrameBufferCalls.h"

#include <algorithm>

namespace {

// low when high is below it: a region larger than the frame starts at its corner.
int clamp(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

void GLApplication::getFocus(int &x, int &y) const
{
    // Clamped again on reading, because the client area may have shrunk since the focus was set.
    // Until then the focus is the centre.
    x = focusSet ? clamp(focusX, 0, clientWidth - 1) : clientWidth / 2;
    y = focusSet ? clamp(focusY, 0, clientHeight - 1) : clientHeight / 2;
}

void GLApplication::setFocus(int x, int y)
{
    focusSet = true;
    focusX = clamp(x, 0, clientWidth - 1);
    focusY = clamp(y, 0, clientHeight - 1);
}

void GLApplication::moveFocus(int dx, int dy)
{
    int x, y;
    getFocus(x, y);
    setFocus(x + dx, y + dy);
}

void GLApplication::focusRegion(int width, int height, int &x, int &y) const
{
    int fx, fy;
    getFocus(fx, fy);
    // In a frame 1920 wide, a region of 640 with the focus at 100 starts at 0 instead of -220, and
    // with the focus at 1900 at 1280 instead of 1580.
    x = clamp(fx - width / 2, 0, clientWidth - width);
    y = clamp(fy - height / 2, 0, clientHeight - height);
}

void GLApplication::onMouseMove(int x, int y)
{
    // The window counts rows from the top, the frame from the bottom.
    setFocus(x, clientHeight - 1 - y);
}

void GLApplication::beginViewPass(int x, int y, int width, int height, int regionX, int regionY)
{
    view = ViewPlacement{x, y, width, height, regionX, regionY};
    placements.add(view);
    FrameBufferCalls gl;
    viewInBuffers = frameBuffer != 0 && getFrameBufferCalls(gl);
    // The buffers are kept between passes and remade when the frame's size or sample count
    // differs. After a failure the recorded sizes are 0, so a later pass tries again, and this one
    // draws directly.
    if (viewInBuffers &&
        (frameWidth != viewBufferWidth || frameHeight != viewBufferHeight || samples != viewBufferSamples)) {
        releaseViewBuffers();
        // Samples are copied as they are into the frame, so the counts must match.
        if (makeSampledBuffers(gl, pixelFormat, frameWidth, frameHeight, samples, viewBuffers) == samples) {
            viewBufferWidth = frameWidth;
            viewBufferHeight = frameHeight;
            viewBufferSamples = samples;
        } else {
            releaseViewBuffers();
            viewInBuffers = false;
        }
    }
    glEnable(GL_SCISSOR_TEST);
    if (viewInBuffers) {
        gl.bindFramebuffer(GL_FRAMEBUFFER, viewBuffers.frameBuffer);
        glViewport(0, 0, clientWidth, clientHeight);
        glScissor(regionX, regionY, width, height);
    } else {
        if (frameBuffer != 0 && getFrameBufferCalls(gl))
            gl.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
        // The shift brings the region's corner to the view's corner: with x 960 and regionX 300
        // the viewport starts at 660, so picture pixel 300 lands at 960. The scissor keeps the
        // rest of the picture out of neighbouring views.
        glViewport(x - regionX, y - regionY, clientWidth, clientHeight);
        glScissor(x, y, width, height);
    }
}

void GLApplication::endViewPass()
{
    // Must come before the copy: the scissor test also clips blits, and its box still lies at the
    // region, not at the view's place.
    glDisable(GL_SCISSOR_TEST);
    FrameBufferCalls gl;
    if (viewInBuffers && getFrameBufferCalls(gl)) {
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, viewBuffers.frameBuffer);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, frameBuffer);
        // Both rectangles have the same size, as OpenGL requires when it copies between
        // multisampled buffers.
        gl.blitFramebuffer(view.regionX, view.regionY, view.regionX + view.width, view.regionY + view.height, view.x,
                           view.y, view.x + view.width, view.y + view.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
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
