/*
 * Sends blending, depth, mask and texture environment settings to GL only where they differ from
 * what the cache says GL holds. Each commit method compares the request with the cached value,
 * makes the GL calls needed and updates the cache, so changing the same state by a direct GL call
 * would leave the cache wrong. The texture environment is cached per unit and goes to the active
 * one, so commitTextureUnit has to come first.
 */
#include "renderer/GLRenderer.h"

#include "opengl/GLExtensions.h"

// A srcFactor of -1 means blending off, and the other arguments are then ignored. currentSrcBlend
// is -1 while off, whereas heldSrcBlend remembers the factor GL still has: going from GL_ONE,
// GL_ONE to off and back costs glDisable and glEnable but no glBlendFunc.
void GLRenderer::commitBlending(int srcFactor, int dstFactor, int blendMode) {
    if (srcFactor != -1) {
        if (currentSrcBlend == -1) glEnable(GL_BLEND);
        // The factors and the equation stay in GL while blending is off.
        if (srcFactor != heldSrcBlend || dstFactor != currentDstBlend) {
            heldSrcBlend = srcFactor;
            currentDstBlend = dstFactor;
            glBlendFunc(GLenum(srcFactor), GLenum(dstFactor));
        }
        currentSrcBlend = srcFactor;
        if (blendMode != currentBlendMode) {
            currentBlendMode = blendMode;
            glBlendEquationEXT(GLenum(blendMode));
        }
    } else if (currentSrcBlend != -1) {
        glDisable(GL_BLEND);
        currentSrcBlend = -1;
    }
}

void GLRenderer::commitDepthFunc(int depthFunc) {
    if (depthFunc == currentDepthFunc) return;
    if (depthFunc == -1) {
        // With the test off GL writes no depth either, whatever the depth mask says.
        glDisable(GL_DEPTH_TEST);
    } else {
        if (currentDepthFunc == -1) glEnable(GL_DEPTH_TEST);
        // The function stays in GL while the test is off.
        if (depthFunc != heldDepthFunc) {
            glDepthFunc(GLenum(depthFunc));
            heldDepthFunc = depthFunc;
        }
    }
    currentDepthFunc = depthFunc;
}

void GLRenderer::commitMask(int mask) {
    if (mask == currentMask) return;
    // The XOR leaves the bits that differ. If only the red bit changes, glDepthMask is skipped,
    // but glColorMask is sent with all four channels because GL takes them together.
    int changed = mask ^ currentMask;
    if (changed & MASK_DEPTH) glDepthMask((mask & MASK_DEPTH) ? GL_TRUE : GL_FALSE);
    if (changed & MASK_COLOR) {
        glColorMask((mask & MASK_RED) ? GL_TRUE : GL_FALSE, (mask & MASK_GREEN) ? GL_TRUE : GL_FALSE,
                    (mask & MASK_BLUE) ? GL_TRUE : GL_FALSE, (mask & MASK_ALPHA) ? GL_TRUE : GL_FALSE);
    }
    currentMask = mask;
}

void GLRenderer::commitTextureEnv(int colorOp, int alphaOp) {
    int unit = activeTextureUnit;
    if (colorOp == currentColorOps[unit] && alphaOp == currentAlphaOps[unit]) return;

    // One fixed environment mode covers color and alpha alike when both ask for the same simple
    // op.
    if (colorOp == alphaOp && (colorOp == TEXENV_MODULATE || colorOp == TEXENV_ADD || colorOp == TEXENV_REPLACE)) {
        GLint mode = colorOp == TEXENV_MODULATE ? GL_MODULATE : colorOp == TEXENV_ADD ? GL_ADD : GL_REPLACE;
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
    } else {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
        if (colorOp != currentColorOps[unit]) setupCombiner(colorOp, true);
        if (alphaOp != currentAlphaOps[unit]) setupCombiner(alphaOp, false);
    }
    currentColorOps[unit] = colorOp;
    currentAlphaOps[unit] = alphaOp;
}

void GLRenderer::setupCombiner(int op, bool color) {
    GLenum function;
    GLint sources[3] = {0, 0, 0};
    int nSources = 2;
    bool alphaOperand2 = false;
    GLint unitTexture = GL_TEXTURE0_ARB + activeTextureUnit;

    switch (op) {
    case TEXENV_MODULATE:
        function = GL_MODULATE;
        sources[0] = GL_PREVIOUS_ARB;
        sources[1] = GL_TEXTURE;
        break;
    case TEXENV_DOT3:
    case TEXENV_DOT3_NEXT_UNIT:
        // GL_DOT3_RGBA_ARB writes the dot product to alpha as well, so the alpha half has nothing
        // to set.
        if (!color) return;
        function = GL_DOT3_RGBA_ARB;
        // The next-unit form names textures by unit: on unit 0 it combines those of units 0 and 1
        // and ignores the previous stage's result.
        sources[0] = op == TEXENV_DOT3 ? GL_PREVIOUS_ARB : unitTexture;
        sources[1] = op == TEXENV_DOT3 ? GL_TEXTURE : unitTexture + 1;
        break;
    case TEXENV_ADD:
        function = GL_ADD;
        sources[0] = GL_PREVIOUS_ARB;
        sources[1] = GL_TEXTURE;
        break;
    case TEXENV_REPLACE:
        function = GL_REPLACE;
        sources[0] = GL_TEXTURE;
        nSources = 1;
        break;
    case TEXENV_PASS:
        function = GL_REPLACE;
        sources[0] = GL_PREVIOUS_ARB;
        nSources = 1;
        break;
    case TEXENV_LERP_BY_PRIMARY:
        // GL_INTERPOLATE_ARB gives source0 * source2 + source1 * (1 - source2), so the order of
        // the first two sources decides which one a weight of 1 selects.
        function = GL_INTERPOLATE_ARB;
        sources[0] = GL_TEXTURE;
        sources[1] = GL_PREVIOUS_ARB;
        sources[2] = GL_PRIMARY_COLOR_ARB;
        nSources = 3;
        break;
    case TEXENV_LERP_BY_TEXTURE:
        function = GL_INTERPOLATE_ARB;
        sources[0] = GL_PRIMARY_COLOR_ARB;
        sources[1] = GL_PREVIOUS_ARB;
        sources[2] = GL_TEXTURE;
        nSources = 3;
        break;
    case TEXENV_LERP_BY_TEXTURE_ALPHA:
        function = GL_INTERPOLATE_ARB;
        sources[0] = GL_PREVIOUS_ARB;
        sources[1] = GL_TEXTURE;
        sources[2] = GL_TEXTURE;
        nSources = 3;
        // The weight is the texture's alpha even in the color half: an alpha of 0.25 gives a
        // quarter of the previous color and three quarters of the texture's.
        alphaOperand2 = true;
        break;
    default:
        return; // TEXENV_NONE and unknown ops leave the combiner alone
    }

    GLenum combine = color ? GL_COMBINE_RGB_ARB : GL_COMBINE_ALPHA_ARB;
    GLenum source0 = color ? GL_SOURCE0_RGB_ARB : GL_SOURCE0_ALPHA_ARB;
    GLenum operand0 = color ? GL_OPERAND0_RGB_ARB : GL_OPERAND0_ALPHA_ARB;
    GLint operand = color ? GL_SRC_COLOR : GL_SRC_ALPHA;

    glTexEnvi(GL_TEXTURE_ENV, combine, GLint(function));
    // The source and operand enumerants are consecutive, so adding i to the first reaches the
    // others.
    for (int i = 0; i < nSources; i++) {
        glTexEnvi(GL_TEXTURE_ENV, source0 + i, sources[i]);
        glTexEnvi(GL_TEXTURE_ENV, operand0 + i, (i == 2 && alphaOperand2) ? GL_SRC_ALPHA : operand);
    }
}
