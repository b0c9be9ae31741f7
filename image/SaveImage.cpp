/*
 * Chooses the writer by the file name's extension and passes on its result; a name with none of
 * the four extensions gives false.
 */
#include "image/Image.h"

#include "image/ImageFile.h"

bool Image::saveImage(const char *fileName, bool rgbOrder, bool claim) {
    if (hasExtension(fileName, ".dds")) return saveDDS(fileName, rgbOrder, claim);
    if (hasExtension(fileName, ".tga")) return saveTGA(fileName, rgbOrder, claim);
    if (hasExtension(fileName, ".bmp")) return saveBMP(fileName, rgbOrder, claim);
    if (hasExtension(fileName, ".pcx")) return savePCX(fileName, rgbOrder, claim);
    return false;
}
