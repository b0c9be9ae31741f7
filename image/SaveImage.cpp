#include "image/Image.h"

#include "image/ImageFile.h"

bool Image::saveImage(const char *fileName, bool rgbOrder) {
    if (hasExtension(fileName, ".dds")) return saveDDS(fileName, rgbOrder);
    if (hasExtension(fileName, ".tga")) return saveTGA(fileName, rgbOrder);
    if (hasExtension(fileName, ".bmp")) return saveBMP(fileName, rgbOrder);
    if (hasExtension(fileName, ".pcx")) return savePCX(fileName, rgbOrder);
    return false;
}
