#pragma once

#include "image/Format.h"

// How images of each format go to GL. 0 where GL has no such texture.
unsigned getInternalFormat(FORMAT format);
// GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB or GL_RGBA by channel count.
unsigned getClientFormat(FORMAT format);
// The type of one channel of an uncompressed image: unsigned byte, unsigned
// short, half float or float.
unsigned getClientType(FORMAT format);
// GL texture target of a TEXTYPE_.
unsigned getTextureTarget(int type);
