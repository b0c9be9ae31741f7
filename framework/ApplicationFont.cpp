#include "framework/Application.h"
#include "renderer/Renderer.h"

bool Application::loadFont(const char *fontFile, const char *textureFile) {
    // A texture id kept from an earlier context names nothing in this one.
    fontTexture = -1;
    // Without the font the menu and console still take keys, unseen: that is said.
    if (!font.loadFromFile(fontFile)) {
        reportUnusableFile(fontFile, "not a font file", "no text is drawn");
        return false;
    }
    fontTexture = renderer->loadTexture(textureFile, 0);
    if (fontTexture == -1) reportUnusableFile(textureFile, "not a texture the program reads", "no text is drawn");
    return fontTexture != -1;
}
