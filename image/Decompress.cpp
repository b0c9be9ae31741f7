#include "image/Image.h"

bool Image::decompress(bool) { return false; }
