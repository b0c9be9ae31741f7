#include "image/Image.h"

bool Image::saveTGA(const char *, bool) { return false; }
