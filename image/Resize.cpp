#include "image/Image.h"

bool Image::resize(int, int, int) { return false; }
