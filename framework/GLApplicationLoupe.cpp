#include "framework/GLApplication.h"

#include "framework/FrameBufferCalls.h"
#include "renderer/Renderer.h"

int GLApplication::loupeSize(int width, int height)
{
    const int edge = (width < height ? width : height) / 3;
    return edge - edge % LOUPE_ZOOM;
}

void GLApplication::loupeCorner(int width, int height, int &x, int &y)
{
    // Clear of the window's edges by the margin the overlay's text keeps.
    const int margin = height / 50;
    const int size = loupeSize(width, height);
    x = width - margin - size;
    y = height - margin - size;
}

void GLApplication::drawGUI()
{
    if (loupeVisible)
        drawLoupe();
    Application::drawGUI();
}

void GLApplication::drawLoupe()
{
    FrameBufferCalls gl;
    const int width = clientWidth, height = clientHeight;
    const int size = loupeSize(width, height), region = size / LOUPE_ZOOM;
    if (!renderer || region <= 0 || !getFrameBufferCalls(gl))
        return;
    if (loupeTexture >= 0 && renderer->getTexture(loupeTexture).width != region) {
        renderer->removeTexture(loupeTexture);
        loupeTexture = -1;
    }
    if (loupeTexture < 0)
        loupeTexture = renderer->addRenderTarget(region, region, FORMAT_RGB8, false, true);
    if (loupeTexture < 0)
        return;

    // The centre as the scene left it, resolved: the loupe shows the
    // frame's own pixels, one texel each.
    const int regionX = (width - region) / 2, regionY = (height - region) / 2;
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, renderer->getTexture(loupeTexture).frameBuffer);
    gl.blitFramebuffer(regionX, regionY, regionX + region, regionY + region, 0, 0, region, region,
                       GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer);

    // In pixels from the bottom left, so the box's edges fall on pixel edges
    // and each texel covers LOUPE_ZOOM by LOUPE_ZOOM whole pixels.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    int x, y;
    loupeCorner(width, height, x, y);
    renderer->setTexture(0, loupeTexture);
    renderer->setDepthFunc(-1);
    renderer->setMask(MASK_COLOR);
    renderer->apply();
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2i(x, y);
    glTexCoord2f(1, 0);
    glVertex2i(x + size, y);
    glTexCoord2f(1, 1);
    glVertex2i(x + size, y + size);
    glTexCoord2f(0, 1);
    glVertex2i(x, y + size);
    glEnd();

    // A frame one pixel outside the box, and the cross on the centre of the frame.
    const float left = float(x) - 0.5f, right = float(x + size) + 0.5f;
    const float bottom = float(y) - 0.5f, top = float(y + size) + 0.5f;
    const float cx = float(width / 2) + 0.5f, cy = float(height / 2) + 0.5f, arm = 6;
    const float lines[] = {left, bottom, right, bottom, right, bottom, right, top, right, top, left, top,
                           left, top, left, bottom, cx - arm, cy, cx + arm + 1, cy, cx, cy - arm, cx, cy + arm + 1};
    drawSegments(lines, 12, 1.0f, 0.85f, 0.2f);
}
