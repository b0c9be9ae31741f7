#include "image/Image.h"

bool Image::saveDDS(const char *, bool) { return false; }
