/*
 * Reads an image file twice: once in the form the renderer will take, and once decompressed so
 * that its alpha can be measured. loadLevels does one read and either keeps a DDS file's mip chain
 * or builds one; loadUserTexture hands the result over once both reads have succeeded.
 */
#include "demo/UserTexture.h"

#include "foundation/ErrorLog.h"
#include "foundation/FileData.h"
#include "image/ImageFile.h"

namespace {

// The file's levels into image, as loadUserTexture describes; the problem in
// words when it cannot.
bool loadLevels(const char *fileName, Image &image, bool &stored, String &problem) {
    const bool dds = hasExtension(fileName, ".dds");
    if (!dds && !hasExtension(fileName, ".tga") && !hasExtension(fileName, ".bmp") &&
        !hasExtension(fileName, ".pcx")) {
        problem = "not a .dds, .tga, .bmp or .pcx file";
        return false;
    }
    // A reader may log what it found wrong, which is then the reason.
    const unsigned logged = errorLog.getCount();
    if (!image.loadImage(fileName, true, MIPMAPS_ALLOCATE)) {
        problem = unusableReason(fileName, errorLog.getCount() > logged ? errorLog.getLine(logged)
                                                                         : "not an image the demo can read");
        return false;
    }
    // A DDS file with a single level is treated like the other formats: it is decompressed and its
    // mip chain is made here.
    stored = dds && image.getMipMapCount() > 1;
    if (!stored && (!image.decompress(true) || !image.createMipMaps())) {
        problem = "no mip levels can be made of its pixel format";
        return false;
    }
    return true;
}

}  // namespace

bool loadUserTexture(const char *fileName, UserTexture &texture, String &problem) {
    Image *image = new Image();
    if (!loadLevels(fileName, *image, texture.storedLevels, problem) ||
        !loadLevels(fileName, texture.measured, texture.storedLevels, problem) || !texture.measured.decompress(true)) {
        delete image;
        return false;
    }
    delete texture.image;
    texture.image = image;
    return true;
}
