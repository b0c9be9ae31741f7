/*
 * Draws how much the frame changed since the one before it, as a grey picture over the whole
 * frame. The frame is copied into one of two frame-sized textures, a shader subtracts the other
 * texture from it, and the two then swap roles so that this copy is the earlier frame next time.
 * The flag differenceHasBefore tells whether the earlier copy may be used; drawGUI clears it while
 * the difference is hidden.
 */
#include "framework/GLApplication.h"

#include "framework/FrameBufferCalls.h"
#include "renderer/Renderer.h"

namespace {

const char *const vertexSource = "void main(){\n"
                                 "\tgl_Position = ftransform();\n"
                                 "\tgl_TexCoord[0] = gl_MultiTexCoord0;\n"
                                 "}\n";
// The mean change of the three channels, amplified, as the frame's grey.
const char *const fragmentSource = "uniform sampler2D Now;\n"
                                   "uniform sampler2D Before;\n"
                                   "uniform float gain;\n"
                                   "void main(){\n"
                                   "\tvec3 change = abs(texture2D(Now, gl_TexCoord[0].xy).rgb - "
                                   "texture2D(Before, gl_TexCoord[0].xy).rgb);\n"
                                   "\tgl_FragColor = vec4(vec3(gain * (change.r + change.g + change.b) / 3.0), 1.0);\n"
                                   "}\n";

} // namespace

void GLApplication::drawDifference()
{
    FrameBufferCalls gl;
    if (!renderer || clientWidth <= 0 || clientHeight <= 0 || !getFrameBufferCalls(gl))
        return;
    if (differenceShader < 0) {
        Shader record = {};
        if (!renderer->createShaderProgram(record, vertexSource, fragmentSource))
            return;
        differenceShader = renderer->storeShader(record);
    }
    int &now = differenceTextures[0], &before = differenceTextures[1];
    // A frame of another size is no frame before this one.
    if (before < 0 || renderer->getTexture(before).width != clientWidth ||
        renderer->getTexture(before).height != clientHeight)
        differenceHasBefore = false;
    // Has to follow the size check above: frameSizedTarget replaces a texture of the wrong size,
    // after which the sizes would match and an empty texture would pass for the earlier frame.
    if (!frameSizedTarget(now) || !frameSizedTarget(before))
        return;

    // Copied before the quad covers the frame, so the next call compares drawn frames and not
    // difference pictures.
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, renderer->getTexture(now).frameBuffer);
    gl.blitFramebuffer(0, 0, clientWidth, clientHeight, 0, 0, clientWidth, clientHeight, GL_COLOR_BUFFER_BIT,
                       GL_NEAREST);
    gl.bindFramebuffer(GL_FRAMEBUFFER, frameBuffer);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    renderer->setShader(differenceShader);
    renderer->setTexture("Now", now);
    // With no earlier frame the copy is compared with itself, which gives 0 in each channel and a
    // black picture.
    renderer->setTexture("Before", differenceHasBefore ? before : now);
    renderer->setDepthFunc(-1);
    renderer->setMask(MASK_COLOR);
    renderer->apply();
    renderer->setUniform1f("gain", float(DIFFERENCE_GAIN));
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(1, 0);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(0, 1);
    glEnd();

    // The references swap the handles inside differenceTextures; no pixels move.
    const int shown = now;
    now = before;
    before = shown;
    differenceHasBefore = true;
}
