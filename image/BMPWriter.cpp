#include "image/Image.h"

bool Image::saveBMP(const char *, bool) { return false; }
