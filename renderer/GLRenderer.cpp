/*
 * Sets up the renderer: the constructor reads the context's limits, then initializes the state
 * cache and puts GL into its default state.
 */
#include "renderer/GLRenderer.h"

#include "opengl/GLExtensions.h"
#include "platform/Platform.h"

GLRenderer::GLRenderer() : frameBuffer(0), frameWidth(0), frameHeight(0) {
    queryCapabilities();
}

GLRenderer::~GLRenderer() {}

void GLRenderer::queryCapabilities() {
    rgbOrder = true;

    nTextureUnits = 1;
    if (GL_ARB_multitexture) {
        GLint units = 1;
        glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
        nTextureUnits = units < 1 ? 1 : units > MAX_TEXTURE_UNITS ? MAX_TEXTURE_UNITS : units;
    }

    maxAnisotropy = 1;
    if (GL_EXT_texture_filter_anisotropic) {
        GLint anisotropy = 1;
        glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
        maxAnisotropy = anisotropy;
    }

    initStateCache();
    setDefaultState();
}

void GLRenderer::setFrameBuffer(unsigned fbo, int width, int height) {
    // Only recorded here; GL sees it when commitRenderTarget returns to -1 from another target or
    // createRenderTexture binds back.
    frameBuffer = fbo;
    frameWidth = width;
    frameHeight = height;
}

void GLRenderer::setDefaultState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Image rows have no padding: three RGB8 pixels take 9 bytes, where GL's default alignment of
    // 4 would step 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glFrontFace(GL_CW);
}

void GLRenderer::setSwapInterval(unsigned char interval) {
    platform::setSwapInterval(interval);
}
