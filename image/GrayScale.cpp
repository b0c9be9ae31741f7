#include "image/Image.h"

bool Image::toGrayScale(bool, bool) { return false; }
