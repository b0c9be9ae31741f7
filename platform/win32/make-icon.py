#!/usr/bin/env python3
"""Draws Demo.ico, the program's icon: a fence of crossed bars with the sky
seen through it, at 16 and 32 pixels. Run it again after a change:
    python3 platform/win32/make-icon.py platform/win32/Demo.ico"""
import struct
import sys


def pixel(x, y, size):
    """BGRA of one pixel; y counts from the top."""
    edge = size // 16  # frame width
    if x < edge or y < edge or x >= size - edge or y >= size - edge:
        return (40, 60, 90, 255)
    step = size // 4
    bar = max(1, size // 16)
    if (x + y) % step < bar or (x - y) % step < bar:
        return (60, 130, 200, 255)
    sky = 255 - y * 120 // size
    return (sky, sky * 3 // 4, 80, 110)


def image(size):
    """One icon image: a BITMAPINFOHEADER of twice the height, the colours
    from the bottom row up, and an AND mask of zeros (alpha decides)."""
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b''.join(bytes(c for x in range(size) for c in pixel(x, y, size)) for y in reversed(range(size)))
    mask_row = ((size + 31) // 32) * 4
    return header + rows + bytes(mask_row * size)


def main():
    sizes = [16, 32]
    images = [image(s) for s in sizes]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], 'wb') as f:
        f.write(out + b''.join(images))


main()
