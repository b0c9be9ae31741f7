#pragma once

#include "foundation/String.h"
#include "image/Image.h"

// A user's image file made ready to stand in for a see-through texture.
struct UserTexture {
    UserTexture() = default;
    ~UserTexture() { delete image; }
    UserTexture(const UserTexture &) = delete;
    UserTexture &operator=(const UserTexture &) = delete;

    Image *image = nullptr;    // the texture with its mip chain, for the renderer to take
    Image measured;            // the same levels decompressed, to measure their coverage
    bool storedLevels = false; // the chain is the file's own (a DDS file that stores more than one level)
};

// Reads fileName (DDS, TGA, BMP or PCX) red first at power-of-two sizes.
// The mip levels a DDS file stores are kept as they are, compressed or not;
// other files get box-filtered ones. False with the reason in problem (the
// system's, or what is wrong with a file that opens).
bool loadUserTexture(const char *fileName, UserTexture &texture, String &problem);
