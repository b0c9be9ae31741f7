#include "image/Image.h"

bool Image::createMipMaps() { return false; }
