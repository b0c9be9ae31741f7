#include "framework/Application.h"
#include "renderer/Renderer.h"

bool Application::loadFont(const char *fontFile, const char *textureFile) {
    // A texture id kept from an earlier context names nothing in this one.
    fontTexture = -1;
    if (!font.loadFromFile(fontFile)) return false;
    fontTexture = renderer->loadTexture(textureFile, 0);
    return fontTexture != -1;
}
