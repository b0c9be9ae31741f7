#include "image/Image.h"

bool Image::saveImage(const char *, bool) { return false; }
