#include "image/Image.h"

bool Image::loadBMP(const char *, bool, bool) { return false; }
bool Image::readBMP(const unsigned char *, size_t, bool, bool) { return false; }
