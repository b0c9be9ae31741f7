#include "image/Image.h"

bool Image::savePCX(const char *, bool) { return false; }
