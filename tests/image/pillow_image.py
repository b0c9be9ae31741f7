#!/usr/bin/python3
"""Pillow's side of the image interoperability tests.

  pillow_image.py decode FILE RAW
      writes FILE's pixels, top row first, as RGBA bytes to RAW and prints
      "WIDTH HEIGHT MODE" (the mode tells whether the file had alpha)
  pillow_image.py encode RAW WIDTH HEIGHT MODE OUT [KEY=VALUE ...]
      makes a picture of MODE (RGBA, RGB, L, 1, or P16: at most 16 colours
      in a palette of 16 entries) from RGBA bytes and saves it as OUT with
      the given save options (integers where they parse as one)
"""
import sys

from PIL import Image


def decode(file_name, raw_name):
    with Image.open(file_name) as image:
        image.load()
        with open(raw_name, "wb") as raw:
            raw.write(image.convert("RGBA").tobytes())
        print(image.width, image.height, image.mode)


def option(text):
    key, value = text.split("=", 1)
    try:
        return key, int(value)
    except ValueError:
        return key, value


def encode(raw_name, width, height, mode, out_name, options):
    with open(raw_name, "rb") as raw:
        image = Image.frombytes("RGBA", (int(width), int(height)), raw.read())
    if mode == "P16":
        image = image.convert("RGB").quantize(16)
        image.putpalette(image.getpalette()[:48])
    elif mode == "1":
        image = image.convert("L").convert("1", dither=Image.Dither.NONE)
    elif mode != "RGBA":
        image = image.convert(mode)
    image.save(out_name, **dict(option(o) for o in options))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "decode":
        decode(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 7 and sys.argv[1] == "encode":
        encode(*sys.argv[2:7], sys.argv[7:])
    else:
        sys.exit(__doc__)
