#pragma once

// Layout of the 128-byte DDS header (magic included), little-endian 32-bit fields.
namespace dds {

const unsigned HEADER_SIZE = 128;

enum Offset {
    MAGIC = 0,
    SIZE = 4,
    FLAGS = 8,
    HEIGHT = 12,
    WIDTH = 16,
    PITCH = 20,
    DEPTH = 24,
    MIPMAP_COUNT = 28,
    PF_SIZE = 76,
    PF_FLAGS = 80,
    PF_FOURCC = 84,
    PF_BITS = 88,
    PF_RED_MASK = 92,
    PF_GREEN_MASK = 96,
    PF_BLUE_MASK = 100,
    PF_ALPHA_MASK = 104,
    CAPS1 = 108,
};

// Header flags: caps, height, width, pixel format; mip-map count.
const unsigned FLAGS_REQUIRED = 0x1007;
const unsigned FLAGS_MIPMAPCOUNT = 0x20000;
// Pixel-format flags.
const unsigned PF_ALPHAPIXELS = 0x1;
const unsigned PF_FOURCC_FLAG = 0x4;
const unsigned PF_RGB = 0x40;
const unsigned PF_LUMINANCE = 0x20000;
// Capability flags: texture; complex and mipmap.
const unsigned CAPS_TEXTURE = 0x1000;
const unsigned CAPS_MIPMAP = 0x400008;

} // namespace dds
