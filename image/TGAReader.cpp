#include "image/Image.h"

bool Image::loadTGA(const char *, bool, bool) { return false; }
bool Image::readTGA(const unsigned char *, size_t, bool, bool) { return false; }
