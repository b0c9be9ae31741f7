#pragma once

#include "image/Image.h"

// The scene's base and see-through textures, drawn procedurally. Every
// pattern tiles seamlessly; colour bytes are red first.
struct TextureRecipe {
    const char *fileName; // under Textures/
    int size;             // edge length of level 0 in texels
    bool seeThrough;      // RGBA with a cut-out alpha, stored DXT5; else RGB8
    void (*paint)(unsigned char *pixels, int size);
};

extern const TextureRecipe TEXTURE_RECIPES[];
extern const int TEXTURE_RECIPE_COUNT;

// Paints level 0 of a recipe into image (RGB8 or RGBA8, one level).
void paintTexture(const TextureRecipe &recipe, Image &image);

// Gives image its full mip chain and writes it as DDS: see-through textures
// are compressed to DXT5 level by level. image ends up holding what was
// written. False when a step fails.
bool writeTexture(const TextureRecipe &recipe, Image &image, const char *path);
