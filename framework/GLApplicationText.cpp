#include "framework/GLApplication.h"
#include "opengl/GLExtensions.h"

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
