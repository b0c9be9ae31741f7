#include "image/Image.h"

bool Image::loadImage(const char *, bool, int) { return false; }
