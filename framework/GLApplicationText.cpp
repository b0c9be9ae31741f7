/*
 * Draws text and line segments as overlays in immediate mode. drawText and drawLines set up a
 * screen space of 0 to 1 with y growing downwards, while drawSegments uses whatever matrices are
 * current, which lets drawLoupe call it with pixel coordinates. drawText selects no texture or
 * shader, so the font's state has to be set before it is called.
 */
#include "framework/GLApplication.h"
#include "opengl/GLExtensions.h"
#include "renderer/Renderer.h"

void GLApplication::drawText(const char *str, float x, float y, float charWidth, float charHeight, float r, float g,
                             float b) {
    // Screen space runs from (0, 0) at the top left to (1, 1) at the bottom
    // right. Both matrices stay set; the model-view matrix is left current.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 1, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glColor4f(r, g, b, 1);
    float lineStart = x;
    glBegin(GL_QUADS);
    for (const char *s = str; *s; s++) {
        // A line break returns to the x the caller gave, not to the screen's left edge, and draws
        // no quad.
        if (*s == '\n') {
            y += charHeight;
            x = lineStart;
            continue;
        }
        Glyph glyph = font.getGlyph(*s);
        float w = glyph.advance * charWidth;
        glTexCoord2f(glyph.left, glyph.top);
        glVertex2f(x, y);
        glTexCoord2f(glyph.right, glyph.top);
        glVertex2f(x + w, y);
        glTexCoord2f(glyph.right, glyph.bottom);
        glVertex2f(x + w, y + charHeight);
        glTexCoord2f(glyph.left, glyph.bottom);
        glVertex2f(x, y + charHeight);
        x += w;
    }
    glEnd();
}

// Needs a renderer, which it does not check for, and changes the depth and mask state; drawLines
// calls applyOverlayState afterwards.
void GLApplication::drawSegments(const float *xy, unsigned pointCount, float r, float g, float b) {
    renderer->setDepthFunc(-1);
    renderer->setMask(MASK_COLOR);
    renderer->apply();
    glColor4f(r, g, b, 1);
    glBegin(GL_LINES);
    // Counts points, not floats, and takes them in pairs: 5 points give two segments and the last
    // point is ignored.
    for (unsigned i = 0; i + 1 < pointCount; i += 2) {
        glVertex2f(xy[2 * i], xy[2 * i + 1]);
        glVertex2f(xy[2 * i + 2], xy[2 * i + 3]);
    }
    glEnd();
}

void GLApplication::drawLines(const float *xy, unsigned pointCount, float r, float g, float b) {
    if (!renderer) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 1, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    drawSegments(xy, pointCount, r, g, b);
    applyOverlayState();
}
