#include "image/Image.h"

bool Image::loadPCX(const char *, bool, bool) { return false; }
bool Image::readPCX(const unsigned char *, size_t, bool, bool) { return false; }
