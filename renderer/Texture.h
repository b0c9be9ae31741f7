#pragma once

#include "image/Image.h"

constexpr int TEXTYPE_2D = 0;
constexpr int TEXTYPE_CUBE = 1;
constexpr int TEXTYPE_3D = 2;
constexpr int TEXTYPE_1D = 3;

// Flags of addTexture and loadTexture; other bits are ignored.
constexpr unsigned TEX_NORMALMAP = 0x1;        // heights: grey, then normal map, then all mip levels
constexpr unsigned TEX_HEIGHT_IN_ALPHA = 0x2;  // with TEX_NORMALMAP: keep the height in alpha
constexpr unsigned TEX_NO_MIPMAPS = 0x4;       // loadTexture only: load one level
constexpr unsigned TEX_NEAREST = 0x8;
constexpr unsigned TEX_NO_ANISOTROPY = 0x10;
constexpr unsigned TEX_CLAMP_S = 0x100;
constexpr unsigned TEX_CLAMP_T = 0x200;
constexpr unsigned TEX_1D = 0x800;

// One entry of the renderer's texture table; its index is the texture id.
struct Texture {
    unsigned glName;      // GL texture name; 0 marks a free slot
    int type;             // TEXTYPE_
    int width;            // of level 0
    int height;
    int depth;            // always 1
    FORMAT format;        // of the source image; for a render target, the format asked for
    Image *images[6];     // owned source images: [0] for 1D and 2D, cube faces +X -X +Y -Y +Z -Z; none for a render target
    int anisotropy;       // applied to 2D textures
    bool clampS;          // clamp to edge in s, else repeat
    bool clampT;
    bool mipmapped;       // more than one level (a render target: regenerates them when bound)
    bool nearest;         // nearest instead of linear filtering
    bool isRenderTarget;
    unsigned frameBuffer; // render target: the framebuffer object drawn into
    unsigned depthBuffer; // render target: its 24-bit depth renderbuffer
};
