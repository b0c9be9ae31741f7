#pragma once

#include "renderer/Renderer.h"

struct Uniform;

// The renderer on OpenGL: legacy and ARB entry points through the extension
// flags and pointers of opengl/GLExtensions.h. Render targets are textures
// with a framebuffer object and a 24-bit depth renderbuffer, all on the one
// context, so no context handles are kept.
class GLRenderer : public Renderer {
public:
    // The context must be current. Reads the unit count and anisotropy limit
    // and puts GL into the default state the cache assumes.
    GLRenderer();
    ~GLRenderer() override;

    // The framebuffer the frame is drawn into and its size in pixels, which
    // commitRenderTarget(-1) binds and sets the viewport to. 0 (the default)
    // is the window's own framebuffer with size 0 by 0, which leaves the
    // viewport alone. The GL layer calls this after making its multisampled
    // framebuffer object and again after every resize.
    void setFrameBuffer(unsigned frameBuffer, int width, int height);

    bool createRenderTexture(Texture &record) override;
    bool createTextureObject(Texture &record) override;
    void releaseTextureObject(Texture &record) override;
    void unbindAllTextures() override;
    bool createShaderProgram(Shader &record, const char *vertexSource, const char *fragmentSource) override;
    void releaseShaderProgram(Shader &record) override;

    void setDefaultState() override;
    void commitRenderTarget(int target) override;
    void restoreMainTarget() override;
    void bindSamplers() override;
    void commitTextureUnit(int unit) override;
    void setTextureLodBias(int unit, float bias) override;
    void commitTexture(int texture) override;
    void commitTextureEnv(int colorOp, int alphaOp) override;
    void commitShader(int shader) override;
    void setUniform1i(const char *name, int value) override;
    void setUniform1f(const char *name, float value) override;
    void setUniform2f(const char *name, const vec2 &value) override;
    void setUniform3f(const char *name, const vec3 &value) override;
    void setUniform4f(const char *name, const vec4 &value) override;
    void setUniformMatrix3(const char *name, const float *value) override;
    void setUniformMatrix4(const char *name, const mat4 &value) override;
    void setUniformArray3f(const char *name, const vec3 *values, int count) override;
    void setUniformArray4f(const char *name, const vec4 *values, int count) override;
    void commitBlending(int srcFactor, int dstFactor, int blendMode) override;
    void commitDepthFunc(int depthFunc) override;
    void commitMask(int mask) override;
    void setSwapInterval(unsigned char interval) override;
    void applyAnisotropy(int texture) override;

private:
    void queryCapabilities();
    // Making or setting up a texture binds it on whatever unit is active;
    // this binds back what the cache holds there for target (or none).
    void rebindActiveUnit(unsigned target);
    // Sets one half of the active unit's combiner (color or alpha) for op.
    void setupCombiner(int op, bool color);
    // The cache entry of name in the program in use, its location looked up
    // in GL the first time; null with no program in use.
    Uniform *findUniform(const char *name);
    // The entry when the program has the uniform and the n floats are not
    // what it holds; null when there is nothing to send.
    Uniform *changedUniform(const char *name, const float *values, int n);
    // The entry when the program has the uniform; the values of all its
    // uniforms become unknown, since the array's elements stand for names too.
    Uniform *arrayUniform(const char *name);

    unsigned frameBuffer;
    int frameWidth;
    int frameHeight;
};
