/*
 * Reconciles two copies of the render state, the selected and the current one. Selections pile up
 * until apply hands them to the commit operations, which a derived class supplies, and then reset
 * returns them to the defaults. initStateCache rewrites the current copy without a GL call, so it
 * is only right when GL really is in its default state.
 */
#include "renderer/Renderer.h"

Renderer::Renderer()
    : nTextureUnits(1), activeTextureUnit(0), maxAnisotropy(1), nSamplers(0), currentShader(-1), selectedShader(-1),
      currentRenderTarget(-1), currentSrcBlend(-1), selectedSrcBlend(-1), heldSrcBlend(-1), currentDstBlend(-1),
      selectedDstBlend(-1), currentBlendMode(BLENDMODE_ADD), selectedBlendMode(BLENDMODE_ADD),
      currentDepthFunc(DEPTH_LEQUAL), selectedDepthFunc(DEPTH_LEQUAL), heldDepthFunc(DEPTH_LEQUAL),
      currentMask(MASK_ALL), selectedMask(MASK_ALL), rgbOrder(false) {
    // Covers all MAX_TEXTURE_UNITS entries, as the loops in reset and initStateCache stop at
    // nTextureUnits, which is still 1 here.
    for (int i = 0; i < MAX_TEXTURE_UNITS; i++) {
        selectedTextures[i] = currentTextures[i] = -1;
        selectedColorOps[i] = selectedAlphaOps[i] = TEXENV_NONE;
        currentColorOps[i] = currentAlphaOps[i] = TEXENV_MODULATE;
        samplerNames[i] = nullptr;
    }
}

Renderer::~Renderer() {}

void Renderer::reset() {
    for (int i = 0; i < nTextureUnits; i++) {
        selectedTextures[i] = -1;
        selectedColorOps[i] = TEXENV_NONE;
        selectedAlphaOps[i] = TEXENV_NONE;
    }
    // The next named texture takes unit 0 again; old names stay in samplerNames until overwritten.
    nSamplers = 0;
    selectedSrcBlend = -1;
    selectedDstBlend = -1;
    selectedBlendMode = BLENDMODE_ADD;
    selectedShader = -1;
    selectedDepthFunc = DEPTH_LEQUAL;
    selectedMask = MASK_ALL;
}

void Renderer::apply() {
    commitShader(selectedShader);
    bindSamplers();
    for (int i = 0; i < nTextureUnits; i++) {
        // With texture 5 selected and 5 current the unit is still committed if its ops are
        // TEXENV_NONE against TEXENV_MODULATE: all three must match to skip it.
        if (selectedTextures[i] == currentTextures[i] && selectedColorOps[i] == currentColorOps[i] &&
            selectedAlphaOps[i] == currentAlphaOps[i])
            continue;
        commitTextureUnit(i);
        commitTexture(selectedTextures[i]);
        commitTextureEnv(selectedColorOps[i], selectedAlphaOps[i]);
    }
    commitBlending(selectedSrcBlend, selectedDstBlend, selectedBlendMode);
    commitDepthFunc(selectedDepthFunc);
    commitMask(selectedMask);
    reset();
}

void Renderer::initStateCache() {
    for (int i = 0; i < nTextureUnits; i++) {
        currentTextures[i] = -1;
        currentColorOps[i] = TEXENV_MODULATE;
        currentAlphaOps[i] = TEXENV_MODULATE;
    }
    activeTextureUnit = 0;
    currentSrcBlend = -1;
    heldSrcBlend = -1;
    currentDstBlend = -1;
    currentBlendMode = BLENDMODE_ADD;
    currentShader = -1;
    currentRenderTarget = -1;
    currentDepthFunc = DEPTH_LEQUAL;
    heldDepthFunc = DEPTH_LEQUAL;
    currentMask = MASK_ALL;
    reset();
}

void Renderer::releaseResources() {
    reset();
    // Applies the defaults just selected, so no shader stays selected for use while the tables are
    // emptied.
    apply();
    unbindAllTextures();
    // Removal frees slots without shortening the table, so the indices hold throughout.
    for (int i = int(textures.getCount()) - 1; i >= 0; i--) removeTexture(i);
    for (int i = int(shaders.getCount()) - 1; i >= 0; i--) removeShader(i);
}
