#pragma once

#include "foundation/Array.h"
#include "foundation/Matrix.h"
#include "foundation/Vector.h"
#include "renderer/RenderStates.h"
#include "renderer/Shader.h"
#include "renderer/Texture.h"

constexpr int MAX_TEXTURE_UNITS = 16;

// Owns the texture and shader tables (ids are their indices, -1 is none or
// failure) and caches render state twice: what callers have selected for the
// next draw, and what GL is known to have in force. Callers select, then
// apply; apply commits only what differs and resets the selection to the
// defaults, so every draw starts from the default state unless it asks for
// more. Nothing else may change the cached states in GL behind its back.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();

    Renderer(const Renderer &) = delete;
    Renderer &operator=(const Renderer &) = delete;

    // Selection for the next apply. At most nTextureUnits textures between two
    // applies, by unit or by sampler name.
    void setTexture(int unit, int texture) { selectedTextures[unit] = texture; }
    // Named textures take units 0, 1, 2 ... in the order selected; the name is
    // borrowed (pass a literal) and its sampler is pointed at the unit.
    void setTexture(const char *samplerName, int texture) {
        samplerNames[nSamplers] = samplerName;
        selectedTextures[nSamplers] = texture;
        nSamplers++;
    }
    void setTextureEnv(int unit, int colorOp, int alphaOp) {
        selectedColorOps[unit] = colorOp;
        selectedAlphaOps[unit] = alphaOp;
    }
    void setShader(int shader) { selectedShader = shader; }
    // A source factor of -1 selects no blending.
    void setBlending(int srcFactor, int dstFactor, int blendMode = BLENDMODE_ADD) {
        selectedSrcBlend = srcFactor;
        selectedDstBlend = dstFactor;
        selectedBlendMode = blendMode;
    }
    // -1 selects no depth test.
    void setDepthFunc(int depthFunc) { selectedDepthFunc = depthFunc; }
    void setMask(int mask) { selectedMask = mask; }

    // Selection back to the defaults: no textures, TEXENV_NONE, no named
    // textures, no blending with BLENDMODE_ADD, no shader, DEPTH_LEQUAL, MASK_ALL.
    void reset();
    // Commits shader, samplers, each unit's texture and environment, blending,
    // depth function and mask in that order, then resets the selection. Only
    // a unit whose texture or environment changes is made active, so the
    // active unit afterwards is the last one changed.
    void apply();
    // Current state = what GL has right after setDefaultState; then reset.
    void initStateCache();
    // Puts GL back to the default state and deletes every texture and shader.
    // Runs while the context is still current, before the renderer is deleted.
    void releaseResources();

    // Takes ownership of image in every case; gives the texture id or -1.
    int addTexture(Image *image, unsigned flags);
    // Reads an image file by its extension; logs "Couldn't load" on failure.
    int loadTexture(const char *fileName, unsigned flags);
    // Puts a filled record into the first free slot (or appends it); gives its id.
    int storeTexture(const Texture &record);
    // The texture's anisotropy from now on (1: none, at most getMaxAnisotropy), applied at once.
    void setAnisotropy(int texture, int anisotropy) {
        textures[texture].anisotropy = anisotropy;
        applyAnisotropy(texture);
    }
    // Frees the texture and its slot; a free slot is ignored.
    void removeTexture(int texture);
    // Makes a 2D texture that can be drawn into (commitRenderTarget) and then
    // sampled like any other; with mipmapped its levels are regenerated each
    // time it is bound. Compressed formats and formats GL cannot draw into give -1.
    int addRenderTarget(int width, int height, FORMAT format, bool mipmapped, bool nearest);

    // Reads a shader file with its "[Vertex shader]" and "[Fragment shader]"
    // sections; extra (may be null) goes before each section's text, typically
    // #define lines. Logs the reason on failure; gives the shader id or -1.
    int loadShader(const char *fileName, const char *extra = nullptr);
    int storeShader(const Shader &record);
    void removeShader(int shader);

    int getTextureUnitCount() const { return nTextureUnits; }
    int getMaxAnisotropy() const { return maxAnisotropy; }
    // The record of a texture or shader id the renderer gave out.
    const Texture &getTexture(int texture) const { return textures[texture]; }
    const Shader &getShader(int shader) const { return shaders[shader]; }

    // The API-specific half, in this order.
    virtual bool createRenderTexture(Texture &record) = 0;
    virtual bool createTextureObject(Texture &record) = 0;
    virtual void releaseTextureObject(Texture &record) = 0;
    virtual void unbindAllTextures() = 0;
    virtual bool createShaderProgram(Shader &record, const char *vertexSource, const char *fragmentSource) = 0;
    virtual void releaseShaderProgram(Shader &record) = 0;

    virtual void setDefaultState() = 0;
    // Draw into render-target texture id, or back into the frame for -1. A
    // switch drops the selection and leaves GL in the default state.
    virtual void commitRenderTarget(int target) = 0;
    virtual void restoreMainTarget() = 0;
    virtual void bindSamplers() = 0;
    virtual void commitTextureUnit(int unit) = 0;
    virtual void setTextureLodBias(int unit, float bias) = 0;
    // Texture id or -1 on the active unit.
    virtual void commitTexture(int texture) = 0;
    virtual void commitTextureEnv(int colorOp, int alphaOp) = 0;
    virtual void commitShader(int shader) = 0;
    // The uniform setters act at once on the program in use: call them after
    // the apply that made the shader current. Unknown names are skipped, and
    // so is a value the program already holds.
    virtual void setUniform1i(const char *name, int value) = 0;
    virtual void setUniform1f(const char *name, float value) = 0;
    virtual void setUniform2f(const char *name, const vec2 &value) = 0;
    virtual void setUniform3f(const char *name, const vec3 &value) = 0;
    virtual void setUniform4f(const char *name, const vec4 &value) = 0;
    // Nine floats, row by row.
    virtual void setUniformMatrix3(const char *name, const float *value) = 0;
    virtual void setUniformMatrix4(const char *name, const mat4 &value) = 0;
    virtual void setUniformArray3f(const char *name, const vec3 *values, int count) = 0;
    virtual void setUniformArray4f(const char *name, const vec4 *values, int count) = 0;
    // The commits act on GL at once; callers use them to force a state outside
    // a draw (the write mask before a clear).
    virtual void commitBlending(int srcFactor, int dstFactor, int blendMode) = 0;
    virtual void commitDepthFunc(int depthFunc) = 0;
    virtual void commitMask(int mask) = 0;
    virtual void setSwapInterval(unsigned char interval) = 0;
    virtual void applyAnisotropy(int texture) = 0;

protected:
    Array<Texture> textures;
    int nTextureUnits;
    int activeTextureUnit;
    int maxAnisotropy;
    int selectedTextures[MAX_TEXTURE_UNITS];
    int currentTextures[MAX_TEXTURE_UNITS];
    int selectedColorOps[MAX_TEXTURE_UNITS];
    int currentColorOps[MAX_TEXTURE_UNITS];
    int selectedAlphaOps[MAX_TEXTURE_UNITS];
    int currentAlphaOps[MAX_TEXTURE_UNITS];
    const char *samplerNames[MAX_TEXTURE_UNITS];
    int nSamplers;

    Array<Shader> shaders;
    int currentShader;
    int selectedShader;

    int currentRenderTarget;

    int currentSrcBlend;
    int selectedSrcBlend;
    // The source factor GL holds, also while blending is off; -1 unknown.
    int heldSrcBlend;
    int currentDstBlend;
    int selectedDstBlend;
    int currentBlendMode;
    int selectedBlendMode;

    int currentDepthFunc;
    int selectedDepthFunc;
    // The depth function GL holds, also while the depth test is off.
    int heldDepthFunc;

    int currentMask;
    int selectedMask;

    bool rgbOrder;
};
