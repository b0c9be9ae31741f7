#include "image/Image.h"

bool Image::loadDDS(const char *, bool, bool) { return false; }
bool Image::readDDS(const unsigned char *, size_t, bool, bool) { return false; }
