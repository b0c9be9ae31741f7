/*
 * Fills the texture table from images, files and render-target requests. loadTexture reads an
 * image and passes it to addTexture, which builds a record and has the derived class create the GL
 * object; addRenderTarget does the same without an image. Both end in storeTexture, whose slot
 * index becomes the id, and removeTexture frees that slot for reuse.
 */
#include "renderer/Renderer.h"

#include "foundation/ErrorLog.h"

int Renderer::addTexture(Image *image, unsigned flags) {
    if (flags & TEX_NORMALMAP) {
        if (image->getFormat() != FORMAT_I8) image->toGrayScale(rgbOrder, false);
        image->toNormalMap(rgbOrder, (flags & TEX_HEIGHT_IN_ALPHA) != 0);
        // Made from the finished normals, and before the record is filled, so that the level count
        // read for mipmapped includes them.
        image->createMipMaps();
    }

    // Zeroed, so the image pointers not set below are null.
    Texture record = {};
    record.type = (flags & TEX_1D) ? TEXTYPE_1D : TEXTYPE_2D;
    record.width = image->getWidth(0);
    record.height = image->getHeight(0);
    record.depth = 1;
    record.format = image->getFormat();
    record.images[0] = image;
    record.anisotropy = (flags & TEX_NO_ANISOTROPY) ? 1 : maxAnisotropy;
    record.clampS = (flags & TEX_CLAMP_S) != 0;
    record.clampT = (flags & TEX_CLAMP_T) != 0;
    record.nearest = (flags & TEX_NEAREST) != 0;
    record.mipmapped = image->getMipMapCount() > 1;
    record.isRenderTarget = false;

    if (!createTextureObject(record)) {
        // No record was stored to own the image, so it ends here; on success it lives until
        // removeTexture.
        delete image;
        return -1;
    }
    return storeTexture(record);
}

int Renderer::loadTexture(const char *fileName, unsigned flags) {
    int mipMapMode = MIPMAPS_GENERATE;
    if (flags & TEX_NO_MIPMAPS) {
        mipMapMode = MIPMAPS_NONE;
    } else if (flags & TEX_NORMALMAP) {
        mipMapMode = MIPMAPS_ALLOCATE; // the levels are made after the conversion
    }

    Image *image = new Image();
    if (!image->loadImage(fileName, rgbOrder, mipMapMode)) {
        addFileError("Couldn't load \"", fileName, "\"");
        // addTexture was not reached, so the image still belongs to this function.
        delete image;
        return -1;
    }
    return addTexture(image, flags);
}

int Renderer::storeTexture(const Texture &record) {
    unsigned id = 0;
    while (id < textures.getCount() && textures[id].glName != 0) id++;
    // With glName 4, 0, 7 in slots 0 to 2 the search stops at id 1; with none of them 0 it ends at
    // 3, the index the appended record gets.
    if (id < textures.getCount()) {
        textures[id] = record;
    } else {
        textures.add(record);
    }
    // Comes after the store because applyAnisotropy finds the record by its id.
    applyAnisotropy(int(id));
    return int(id);
}

void Renderer::removeTexture(int texture) {
    if (texture < 0 || unsigned(texture) >= textures.getCount()) return;
    Texture &record = textures[texture];
    if (record.glName == 0) return;

    // The cache must not think a deleted texture still bound (or drawn
    // into): a texture stored later in the same slot gets the same id and
    // would never be bound.
    if (currentRenderTarget == texture) restoreMainTarget();
    // Goes through every unit without stopping at a match, since one texture can be bound to
    // several. The unit is made active first because commitTexture acts on the active one.
    for (int unit = 0; unit < nTextureUnits; unit++) {
        if (currentTextures[unit] == texture) {
            commitTextureUnit(unit);
            commitTexture(-1);
        }
    }

    releaseTextureObject(record);
    if (!record.isRenderTarget) {
        int nImages = 0;
        if (record.type == TEXTYPE_2D || record.type == TEXTYPE_1D) nImages = 1;
        if (record.type == TEXTYPE_CUBE) nImages = 6;
        for (int i = 0; i < nImages; i++) {
            delete record.images[i];
            record.images[i] = nullptr;
        }
    }
    // Cleared last, as releaseTextureObject gets the record with its name still in it. From here
    // storeTexture may reuse the slot, and a second removal returns early.
    record.glName = 0;
}

int Renderer::addRenderTarget(int width, int height, FORMAT format, bool mipmapped, bool nearest) {
    Texture record = {};
    record.type = TEXTYPE_2D;
    record.width = width;
    record.height = height;
    record.depth = 1;
    record.format = format;
    record.anisotropy = 1;
    record.clampS = true;
    record.clampT = true;
    record.mipmapped = mipmapped;
    record.nearest = nearest;
    record.isRenderTarget = true;
    // On failure no slot is taken.
    if (!createRenderTexture(record)) return -1;
    return storeTexture(record);
}
