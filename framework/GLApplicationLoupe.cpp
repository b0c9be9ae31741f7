/*
 * Draws the overlays that work on the frame's own pixels, chiefly a loupe in each view that
 * enlarges the spot around the focus. drawGUI sets the order, and drawLoupe copies the frame into
 * a texture, then draws one enlarged box per entry in placements, or a single one for the whole
 * frame when there are none. Coordinates count from the bottom left: the focus and the spot are in
 * the frame's region coordinates, the boxes are where the view is placed.
 */
#include "framework/GLApplication.h"

#include "framework/FrameBufferCalls.h"
#include "renderer/Renderer.h"

#include <algorithm>

// A third of the shorter side, rounded down to a multiple of the zoom so that the box holds whole
// enlarged pixels. With a zoom of 4, a 1280 by 1000 view gives 333, then 332; a side under 12
// gives 0.
int GLApplication::loupeSize(int width, int height)
{
    const int edge = (width < height ? width : height) / 3;
    return edge - edge % LOUPE_ZOOM;
}

// The box sits at the top right and moves to the top left when the spot would come under it. In an
// 800 by 600 view with a size of 200 the margin is 12 and the corner (588, 388); a spot at or
// beyond (576, 376) on both axes sets x to 12.
void GLApplication::loupeCorner(int width, int height, int spotX, int spotY, int &x, int &y)
{
    // Clear of the view's edges by the margin the overlay's text keeps.
    const int margin = height / 50;
    const int size = loupeSize(width, height);
    x = width - margin - size;
    y = height - margin - size;
    if (spotX >= x - margin && spotY >= y - margin)
        x = margin;
}

// Gives the lower left corner of the enlarged square, centred on the focus but kept inside the
// region. For an 800 wide region starting at 0 and a spot of 50, a focus at 10 gives 0 rather than
// -15, and one at 790 gives 750 rather than 765.
void GLApplication::loupeSpot(const ViewPlacement &placed, int &x, int &y) const
{
    const int spot = loupeSize(placed.width, placed.height) / LOUPE_ZOOM;
    int fx, fy;
    getFocus(fx, fy);
    x = std::max(placed.regionX, std::min(fx - spot / 2, placed.regionX + placed.width - spot));
    y = std::max(placed.regionY, std::min(fy - spot / 2, placed.regionY + placed.height - spot));
}

void GLApplication::drawGUI()
{
    // The difference comes first because it covers the frame, so the loupe then enlarges the
    // difference. The marks and the base class's GUI follow the loupe's copy and are not enlarged.
    if (differenceVisible)
        drawDifference();
    else
        differenceHasBefore = false;
    if (loupeVisible)
        drawLoupe();
    drawViewMarks();
    Application::drawGUI();
}

void GLApplication::drawViewMarks()
{
}

// A negative handle means no texture. The caller's handle is replaced when the size has changed,
// so the old contents are lost; on failure it stays negative and the next call tries again.
bool GLApplication::frameSizedTarget(int &texture)
{
    if (texture >= 0 &&
        (renderer->getTexture(texture).width != clientWidth || renderer->getTexture(texture).height != clientHeight)) {
        renderer->removeTexture(texture);
        texture = -1;
    }
    if (texture < 0)
        texture = renderer->addRenderTarget(clientWidth, clientHeight, FORMAT_RGB8, false, true);
    return texture >= 0;
}

void GLApplication::drawLoupe()
{
    FrameBufferCalls gl;
    const int width = clientWidth, height = clientHeight;
    if (!renderer || width <= 0 || height <= 0 || !getFrameBufferCalls(gl) || !frameSizedTarget(loupeTexture))
        return;

    // The frame as drawn so far, resolved once for every view: the loupe
    // shows the frame's own pixels, one texel each.
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, renderer->getTexture(loupeTexture).frameBuffer);
    gl.blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer);

    // In pixels from the bottom left, so the boxes' edges fall on pixel
    // edges and each texel covers LOUPE_ZOOM by LOUPE_ZOOM whole pixels.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // A frame one pixel outside each box and a cross on the focus, drawn
    // after the boxes.
    Array<float> lines;
    auto segment = [&lines](float x0, float y0, float x1, float y1) {
        lines.add(x0);
        lines.add(y0);
        lines.add(x1);
        lines.add(y1);
    };
    const ViewPlacement whole = {0, 0, width, height, 0, 0};
    const unsigned count = placements.getCount() > 0 ? placements.getCount() : 1;
    int fx, fy;
    getFocus(fx, fy);
    renderer->setTexture(0, loupeTexture);
    renderer->setDepthFunc(-1);
    renderer->setMask(MASK_COLOR);
    renderer->apply();
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    for (unsigned i = 0; i < count; i++) {
        const ViewPlacement &placed = placements.getCount() > 0 ? placements[i] : whole;
        const int size = loupeSize(placed.width, placed.height);
        // A view too small for one enlarged pixel gets neither box nor cross.
        if (size <= 0)
            continue;
        int spotX, spotY, x, y;
        loupeSpot(placed, spotX, spotY);
        loupeCorner(placed.width, placed.height, fx - placed.regionX, fy - placed.regionY, x, y);
        x += placed.x;
        y += placed.y;
        // The spot where the view shows it in the frame.
        const float s0 = float(placed.x + spotX - placed.regionX) / float(width);
        // Region coordinates become frame coordinates by the view's offset: a view placed at 400
        // that shows the region from 200 has region pixel 300 at frame pixel 500.
        const float t0 = float(placed.y + spotY - placed.regionY) / float(height);
        const float s1 = s0 + float(size / LOUPE_ZOOM) / float(width);
        const float t1 = t0 + float(size / LOUPE_ZOOM) / float(height);
        glTexCoord2f(s0, t0);
        glVertex2i(x, y);
        glTexCoord2f(s1, t0);
        glVertex2i(x + size, y);
        glTexCoord2f(s1, t1);
        glVertex2i(x + size, y + size);
        glTexCoord2f(s0, t1);
        glVertex2i(x, y + size);

        // Half a pixel puts the lines on pixel centres: a box over pixels 588 to 787 gets its
        // sides at 587.5 and 788.5, in the pixels just outside.
        const float left = float(x) - 0.5f, right = float(x + size) + 0.5f;
        const float bottom = float(y) - 0.5f, top = float(y + size) + 0.5f;
        const float cx = float(placed.x + fx - placed.regionX) + 0.5f;
        const float cy = float(placed.y + fy - placed.regionY) + 0.5f, arm = 6;
        segment(left, bottom, right, bottom);
        segment(right, bottom, right, top);
        segment(right, top, left, top);
        segment(left, top, left, bottom);
        // OpenGL leaves out a line's last pixel, so the extra 1 makes both arms 6 pixels long.
        segment(cx - arm, cy, cx + arm + 1, cy);
        segment(cx, cy - arm, cx, cy + arm + 1);
    }
    glEnd();
    drawSegments(lines.getArray(), lines.getCount() / 2, 1.0f, 0.85f, 0.2f);
}
