#include "image/Image.h"

float fastInvSqrt(float x) { return x; }
bool Image::toNormalMap(bool, bool) { return false; }
